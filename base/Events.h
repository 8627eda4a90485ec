#pragma once
// Events are std::function members named as the events they carry; the first argument is the
// sending object and decisions come back through reference arguments. An unassigned event is
// skipped (or its built-in default applies where the owner says so).
#include "base/Object.h"

#include <functional>
#include <utility>

namespace base {

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Calls the event when it is assigned; returns whether it was.
template <class Event, class... Args>
bool Fire(const Event& event, Args&&... args) {
    if (!event)
        return false;
    event(std::forward<Args>(args)...);
    return true;
}

} // namespace base
