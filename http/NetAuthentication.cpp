/*
 * Keeps a process-wide registry of authentication schemes seeded with Basic. Registering a scheme
 * that is already known replaces its factory, and lookup compares names case-insensitively. Also
 * builds the Basic header value with its own Base64 encoder.
 */
#include "http/NetAuthentication.h"

#include "base/Text.h"

#include <deque>
#include <mutex>

namespace http {
namespace {

struct TAuthRegistry {
    // Basic is added when the registry is first built, so a lookup finds it before anything
    // registers.
    TAuthRegistry() { Classes.push_back({"Basic", [] { return std::make_unique<TNetBasicAuthentication>(); }}); }
    std::mutex Lock;
    // A deque, so that looked-up entries stay where they are when others are added.
    std::deque<TNetAuthenticationClass> Classes;
};

TAuthRegistry& Registry() {
    static TAuthRegistry registry;
    return registry;
}

} // namespace

std::string TNetBasicAuthentication::Authentication() const { return "Basic " + Base64Encode(Username + ":" + Password); }

void RegisterAuthenticationMethod(const std::string& scheme, std::function<std::unique_ptr<TNetAuthentication>()> create) {
    TAuthRegistry& registry = Registry();
    std::lock_guard lock(registry.Lock);
    for (TNetAuthenticationClass& cls : registry.Classes)
        if (base::SameText(cls.Scheme, scheme)) {
            // The factory is replaced in place, so a pointer returned earlier by FindAuthClass
            // stays on the same entry.
            cls.Create = std::move(create);
            return;
        }
    registry.Classes.push_back({scheme, std::move(create)});
}

// The returned pointer outlives the lock; the deque keeps it valid when later registrations push
// new entries.
const TNetAuthenticationClass* FindAuthClass(const std::string& scheme) {
    TAuthRegistry& registry = Registry();
    std::lock_guard lock(registry.Lock);
    for (const TNetAuthenticationClass& cls : registry.Classes)
        if (base::SameText(cls.Scheme, scheme))
            return &cls;
    return nullptr;
}

std::string Base64Encode(std::string_view bytes) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four output characters for every three input bytes, rounded up: 5 bytes reserve 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k)
            out += k <= n ? Alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

} // namespace http
