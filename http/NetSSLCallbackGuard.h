#pragma once
// The library calls back into our event handlers from inside its own frames, which an exception
// must never cross: the handler's error is kept for the thread and raised again as soon as the
// library call that caused the callback has returned.
#include <exception>
#include <utility>

namespace http {

namespace detail {
extern thread_local std::exception_ptr PendingCallbackError;
}

// Runs call; when it raises, keeps the error and returns onError instead.
template <class Call, class Result>
Result GuardCallback(Call&& call, Result onError) {
    try {
        return std::forward<Call>(call)();
    } catch (...) {
        if (!detail::PendingCallbackError)
            detail::PendingCallbackError = std::current_exception();
        return onError;
    }
}

// Raises the error kept by a callback of the last library call, if any.
void RaisePendingCallbackError();

} // namespace http
