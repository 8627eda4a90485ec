#pragma once
#include "http/NetAntiFreezeBase.h"

namespace http {

// The application's pump: drives the GUI through the installed message pump service.
class TNetAntiFreeze : public TNetAntiFreezeBase {
public:
    // All pending messages with ApplicationHasPriority, else at most one.
    void PumpOnce() override;
};

} // namespace http
