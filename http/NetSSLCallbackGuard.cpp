/*
 * Stores the first callback error of each thread, and RaisePendingCallbackError clears it before
 * throwing it.
 */
#include "http/NetSSLCallbackGuard.h"

namespace http {

thread_local std::exception_ptr detail::PendingCallbackError;

void RaisePendingCallbackError() {
    if (detail::PendingCallbackError)
        std::rethrow_exception(std::exchange(detail::PendingCallbackError, nullptr));
}

} // namespace http
