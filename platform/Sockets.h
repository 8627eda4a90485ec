#pragma once
// Stream sockets over the POSIX interface. Every failure comes back as a Winsock error code
// (10004 ... 11004), the numbering the HTTP client's messages are keyed on, so the layers above
// never see errno.
#include <cstdint>
#include <string>

namespace platform {

using TSocket = int;
inline constexpr TSocket InvalidSocket = -1;

// The Winsock error codes that the POSIX errors and resolver failures map to.
enum WinsockError : int {
    WSAEINTR = 10004,
    WSAEBADF = 10009,
    WSAEACCES = 10013,
    WSAEFAULT = 10014,
    WSAEINVAL = 10022,
    WSAEMFILE = 10024,
    WSAEWOULDBLOCK = 10035,
    WSAEINPROGRESS = 10036,
    WSAEALREADY = 10037,
    WSAENOTSOCK = 10038,
    WSAEDESTADDRREQ = 10039,
    WSAEMSGSIZE = 10040,
    WSAEPROTOTYPE = 10041,
    WSAENOPROTOOPT = 10042,
    WSAEPROTONOSUPPORT = 10043,
    WSAESOCKTNOSUPPORT = 10044,
    WSAEOPNOTSUPP = 10045,
    WSAEPFNOSUPPORT = 10046,
    WSAEAFNOSUPPORT = 10047,
    WSAEADDRINUSE = 10048,
    WSAEADDRNOTAVAIL = 10049,
    WSAENETDOWN = 10050,
    WSAENETUNREACH = 10051,
    WSAENETRESET = 10052,
    WSAECONNABORTED = 10053,
    WSAECONNRESET = 10054,
    WSAENOBUFS = 10055,
    WSAEISCONN = 10056,
    WSAENOTCONN = 10057,
    WSAESHUTDOWN = 10058,
    WSAETOOMANYREFS = 10059,
    WSAETIMEDOUT = 10060,
    WSAECONNREFUSED = 10061,
    WSAELOOP = 10062,
    WSAENAMETOOLONG = 10063,
    WSAEHOSTDOWN = 10064,
    WSAEHOSTUNREACH = 10065,
    WSAENOTEMPTY = 10066,
    WSATYPE_NOT_FOUND = 10109,
    WSAHOST_NOT_FOUND = 11001,
    WSATRY_AGAIN = 11002,
    WSANO_RECOVERY = 11003,
    WSANO_DATA = 11004,
};

// errno of a failed socket call as a Winsock code (0 stays 0; unknown values pass unchanged).
int WinsockErrorFromErrno(int error);
// A getaddrinfo result code as a Winsock code; systemError is errno, used for EAI_SYSTEM.
int WinsockErrorFromResolver(int resolverError, int systemError);

enum class TAddressFamily { afIPv4, afIPv6 };

// Calls return 0 (or a count) on success and a negative Winsock code on failure; Create and
// Resolve put the (positive) code into error.
namespace Sockets {

// A TCP stream socket of the family; the socket never raises SIGPIPE.
TSocket Create(TAddressFamily family, int& error);
int Bind(TSocket socket, TAddressFamily family, const std::string& address, uint16_t port, bool reuseAddress);
int SetNoDelay(TSocket socket, bool noDelay);
// Blocks until connected or refused; shutting the socket down from another thread ends it.
int Connect(TSocket socket, TAddressFamily family, const std::string& address, uint16_t port);
// Byte counts, 0 when the peer closed, or a negative Winsock code.
int64_t Send(TSocket socket, const void* data, int64_t count);
int64_t Receive(TSocket socket, void* data, int64_t count);
// 1 when readable (or closed), 0 when the time-out passed, a negative code on failure;
// a negative time-out waits without limit.
int WaitReadable(TSocket socket, int milliseconds);
void Shutdown(TSocket socket);
void Close(TSocket socket);
// The first address of the family for the host as text, or a failure code in error.
std::string Resolve(const std::string& host, TAddressFamily family, int& error);
bool IsAddress(const std::string& text, TAddressFamily family);
// The local or peer address and port of a socket.
bool LocalAddress(TSocket socket, std::string& address, uint16_t& port);
bool PeerAddress(TSocket socket, std::string& address, uint16_t& port);

} // namespace Sockets
} // namespace platform
