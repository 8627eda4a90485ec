#pragma once
// Where an error that no handler caught goes instead of crossing the window system's frames: the
// application's error box (or, for the end of the program, the end of the message loop).
#include <exception>

namespace toolkit {

void HandleUncaughtException(std::exception_ptr error);

// Runs fn; an error leaving it is handed to HandleUncaughtException.
template <class Fn>
void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (...) {
        HandleUncaughtException(std::current_exception());
    }
}

} // namespace toolkit
