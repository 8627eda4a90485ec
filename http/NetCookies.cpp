/*
 * Holds owned cookie pointers in insertion order; none of these methods locks, so callers take
 * LockForReading or LockForWriting around them.
 */
#include "http/NetCookies.h"

namespace http {

TNetCookie& TNetCookies::Add(std::unique_ptr<TNetCookie> cookie) {
    return *FItems.emplace_back(std::move(cookie));
}

void TNetCookies::Delete(int index) {
    FItems.erase(FItems.begin() + index);
}

// Returns the first match by SameCookie, or -1.
int TNetCookies::IndexOf(const TNetCookie& cookie) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[i]->SameCookie(cookie))
            return i;
    return -1;
}

} // namespace http
