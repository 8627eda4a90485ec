/*
 * Pumps the application's messages through the installed pump service, either all pending or just
 * one.
 */
#include "http/NetAntiFreeze.h"

#include "base/MessagePump.h"

namespace http {

void TNetAntiFreeze::PumpOnce() {
    base::MessagePump& pump = base::MessagePumpService::Get();
    if (ApplicationHasPriority)
        pump.ProcessMessages();
    else
        pump.HandleOneMessage();
}

} // namespace http
