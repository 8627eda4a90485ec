#pragma once
// The cookies of a store in insertion order. Callers hold a lock for the whole of their work:
// shared for reading, exclusive for anything that changes the list or a cookie.
#include "http/NetCookie.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace http {

class TNetCookies {
public:
    std::shared_lock<std::shared_mutex> LockForReading() const { return std::shared_lock(FLock); }
    std::unique_lock<std::shared_mutex> LockForWriting() { return std::unique_lock(FLock); }

    int Count() const { return static_cast<int>(FItems.size()); }
    TNetCookie& operator[](int index) const { return *FItems[index]; }
    TNetCookie& Add(std::unique_ptr<TNetCookie> cookie);
    void Delete(int index);
    // The stored cookie with the same name, domain and path; -1 when there is none.
    int IndexOf(const TNetCookie& cookie) const;
    void Clear() { FItems.clear(); }

private:
    mutable std::shared_mutex FLock;
    std::vector<std::unique_ptr<TNetCookie>> FItems;
};

} // namespace http
