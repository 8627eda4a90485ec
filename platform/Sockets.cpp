/*
 * Thin wrappers over BSD socket calls that translate errno and getaddrinfo codes into Winsock
 * numbers. Calls return 0 or a count on success and the negated code on failure, so a bad address
 * gives -10022, while Create and Resolve report the positive code through their error argument.
 * Addresses travel as text: MakeAddress parses it into a sockaddr for Bind and Connect, and
 * AddressText formats one back for Resolve, LocalAddress and PeerAddress. Connect, Send and
 * Receive are retried when a signal interrupts them.
 */
#include "platform/Sockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

// Several errno values fold into one code (EACCES and EPERM, ENOBUFS and ENOMEM, EPIPE and
// ESHUTDOWN); values not listed come back unchanged, so a caller can receive a raw errno number.
int WinsockErrorFromErrno(int error) {
    switch (error) {
    case 0: return 0;
    case EINTR: return WSAEINTR;
    case EBADF: return WSAEBADF;
    case EACCES: case EPERM: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE: case ENFILE: return WSAEMFILE;
    case EAGAIN: return WSAEWOULDBLOCK;
    case EINPROGRESS: return WSAEINPROGRESS;
    case EALREADY: return WSAEALREADY;
    case ENOTSOCK: return WSAENOTSOCK;
    case EDESTADDRREQ: return WSAEDESTADDRREQ;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EPROTOTYPE: return WSAEPROTOTYPE;
    case ENOPROTOOPT: return WSAENOPROTOOPT;
    case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT: return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case EPFNOSUPPORT: return WSAEPFNOSUPPORT;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ENETRESET: return WSAENETRESET;
    case ECONNABORTED: return WSAECONNABORTED;
    case ECONNRESET: return WSAECONNRESET;
    case ENOBUFS: case ENOMEM: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    case EPIPE: case ESHUTDOWN: return WSAESHUTDOWN;
    case ETOOMANYREFS: return WSAETOOMANYREFS;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case ELOOP: return WSAELOOP;
    case ENAMETOOLONG: return WSAENAMETOOLONG;
    case EHOSTDOWN: return WSAEHOSTDOWN;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    case ENOTEMPTY: return WSAENOTEMPTY;
    default: return error;
    }
}

// Resolver codes are a numbering apart from errno, so only EAI_SYSTEM goes through the errno
// mapping and unlisted codes become WSANO_RECOVERY.
int WinsockErrorFromResolver(int resolverError, int systemError) {
    switch (resolverError) {
    case 0: return 0;
    case EAI_NONAME: return WSAHOST_NOT_FOUND;
#ifdef EAI_NODATA
    case EAI_NODATA: return WSANO_DATA;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY: return WSANO_DATA;
#endif
    case EAI_AGAIN: return WSATRY_AGAIN;
    case EAI_FAIL: return WSANO_RECOVERY;
    case EAI_FAMILY: return WSAEAFNOSUPPORT;
    case EAI_SOCKTYPE: return WSAESOCKTNOSUPPORT;
    case EAI_SERVICE: return WSATYPE_NOT_FOUND;
    case EAI_BADFLAGS: return WSAEINVAL;
    case EAI_MEMORY: return WSAENOBUFS;
    case EAI_SYSTEM: return WinsockErrorFromErrno(systemError);
    default: return WSANO_RECOVERY;
    }
}

namespace Sockets {
namespace {

// Negative so it can be returned directly; Create negates it again for its positive error.
int LastError() { return -WinsockErrorFromErrno(errno); }

// Any family other than afIPv6 maps to IPv4.
int FamilyOf(TAddressFamily family) { return family == TAddressFamily::afIPv6 ? AF_INET6 : AF_INET; }

// Builds the socket address; an empty address is the any-address.
bool MakeAddress(TAddressFamily family, const std::string& address, uint16_t port, sockaddr_storage& out,
                 socklen_t& length) {
    // Zeroing leaves the address field as the any-address when the text is empty.
    std::memset(&out, 0, sizeof out);
    if (family == TAddressFamily::afIPv6) {
        auto& a = reinterpret_cast<sockaddr_in6&>(out);
        a.sin6_family = AF_INET6;
        a.sin6_port = htons(port);
        length = sizeof a;
        // inet_pton returns 1 only for a valid numeric literal; host names are not looked up here.
        return address.empty() || inet_pton(AF_INET6, address.c_str(), &a.sin6_addr) == 1;
    }
    auto& a = reinterpret_cast<sockaddr_in&>(out);
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    length = sizeof a;
    return address.empty() || inet_pton(AF_INET, address.c_str(), &a.sin_addr) == 1;
}

bool AddressText(const sockaddr_storage& address, std::string& text, uint16_t& port) {
    char buffer[INET6_ADDRSTRLEN] = {};
    // Any family other than AF_INET6 is read as IPv4.
    if (address.ss_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(address);
        port = ntohs(a.sin6_port);
        if (!inet_ntop(AF_INET6, &a.sin6_addr, buffer, sizeof buffer))
            return false;
    } else {
        const auto& a = reinterpret_cast<const sockaddr_in&>(address);
        port = ntohs(a.sin_port);
        if (!inet_ntop(AF_INET, &a.sin_addr, buffer, sizeof buffer))
            return false;
    }
    text = buffer;
    return true;
}

} // namespace

TSocket Create(TAddressFamily family, int& error) {
    const TSocket result = ::socket(FamilyOf(family), SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    error = result == InvalidSocket ? -LastError() : 0;
    return result;
}

int Bind(TSocket socket, TAddressFamily family, const std::string& address, uint16_t port, bool reuseAddress) {
    const int reuse = reuseAddress ? 1 : 0;
    // Set on every call, so passing false also clears the option.
    if (::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0)
        return LastError();
    sockaddr_storage a;
    socklen_t length;
    if (!MakeAddress(family, address, port, a, length))
        return -WSAEINVAL;
    return ::bind(socket, reinterpret_cast<sockaddr*>(&a), length) == 0 ? 0 : LastError();
}

int SetNoDelay(TSocket socket, bool noDelay) {
    const int value = noDelay ? 1 : 0;
    return ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value) == 0 ? 0 : LastError();
}

int Connect(TSocket socket, TAddressFamily family, const std::string& address, uint16_t port) {
    sockaddr_storage a;
    socklen_t length;
    // An empty address would be the any-address, which is refused for connecting.
    if (!MakeAddress(family, address, port, a, length) || address.empty())
        return -WSAEINVAL;
    int result;
    do
        result = ::connect(socket, reinterpret_cast<sockaddr*>(&a), length);
    while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : LastError();
}

int64_t Send(TSocket socket, const void* data, int64_t count) {
    ssize_t result;
    do
        result = ::send(socket, data, size_t(count), MSG_NOSIGNAL);
    while (result < 0 && errno == EINTR);
    return result < 0 ? LastError() : int64_t(result);
}

int64_t Receive(TSocket socket, void* data, int64_t count) {
    ssize_t result;
    do
        result = ::recv(socket, data, size_t(count), 0);
    while (result < 0 && errno == EINTR);
    return result < 0 ? LastError() : int64_t(result);
}

int WaitReadable(TSocket socket, int milliseconds) {
    pollfd entry{socket, POLLIN, 0};
    // Any negative time-out becomes -1, poll's wait without limit.
    const int result = ::poll(&entry, 1, milliseconds < 0 ? -1 : milliseconds);
    if (result < 0)
        return errno == EINTR ? 0 : LastError();
    // POLLNVAL means the descriptor is not open; any other event, errors and hang-ups included,
    // counts as readable.
    if (result > 0 && (entry.revents & POLLNVAL))
        return -WSAENOTSOCK;
    return result > 0 ? 1 : 0;
}

void Shutdown(TSocket socket) { ::shutdown(socket, SHUT_RDWR); }

void Close(TSocket socket) { ::close(socket); }

std::string Resolve(const std::string& host, TAddressFamily family, int& error) {
    addrinfo hints{};
    hints.ai_family = FamilyOf(family);
    hints.ai_socktype = SOCK_STREAM;
#ifdef AI_IDN
    hints.ai_flags = AI_IDN; // international names go out in their ASCII form
#endif
    addrinfo* list = nullptr;
    const int result = ::getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (result != 0 || !list) {
        // getaddrinfo can succeed with an empty list, which is reported as host not found.
        error = result != 0 ? WinsockErrorFromResolver(result, errno) : WSAHOST_NOT_FOUND;
        return {};
    }
    sockaddr_storage address{};
    // The first result is copied out before the list is freed; its port is ignored.
    std::memcpy(&address, list->ai_addr, list->ai_addrlen);
    ::freeaddrinfo(list);
    std::string text;
    uint16_t port;
    // A result that cannot be formatted is reported as WSANO_DATA.
    error = AddressText(address, text, port) ? 0 : WSANO_DATA;
    return text;
}

bool IsAddress(const std::string& text, TAddressFamily family) {
    // Sized for an in6_addr, which holds either family.
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(FamilyOf(family), text.c_str(), buffer) == 1;
}

bool LocalAddress(TSocket socket, std::string& address, uint16_t& port) {
    sockaddr_storage a{};
    socklen_t length = sizeof a;
    // length starts at the storage size so either family fits.
    return ::getsockname(socket, reinterpret_cast<sockaddr*>(&a), &length) == 0 && AddressText(a, address, port);
}

bool PeerAddress(TSocket socket, std::string& address, uint16_t& port) {
    sockaddr_storage a{};
    socklen_t length = sizeof a;
    return ::getpeername(socket, reinterpret_cast<sockaddr*>(&a), &length) == 0 && AddressText(a, address, port);
}

} // namespace Sockets
} // namespace platform
