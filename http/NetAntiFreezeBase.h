#pragma once
// The GUI pump that network waits call so that the application's window stays alive while a
// transfer blocks its thread. One pump object exists per application.
#include "base/Component.h"

namespace http {

class TNetAntiFreezeBase : public base::TComponent {
public:
    // Registers the object as the application's pump; a second one raises.
    TNetAntiFreezeBase();
    ~TNetAntiFreezeBase() override;

    // A pump exists, the caller is the application's main thread, and the pump is active.
    static bool CanPump();
    // Pumps once when possible and (idle, or not only-when-idle, or overridden).
    static void MaybePump(bool idle, bool overrideIdle = false);
    // The registered pump, if any.
    static TNetAntiFreezeBase* Instance();

    virtual void PumpOnce() = 0;

    bool Active = true;
    bool ApplicationHasPriority = true;
    int IdleTimeOut = 250;
    bool OnlyWhenIdle = true;
};

} // namespace http
