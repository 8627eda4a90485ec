/*
 * Keeps the single registered pump in an atomic pointer: the constructor claims it, the destructor
 * releases it only while it still holds it, and the static helpers read it.
 */
#include "http/NetAntiFreezeBase.h"

#include "base/MessagePump.h"
#include "http/NetExceptions.h"

#include <atomic>

namespace http {
namespace {

std::atomic<TNetAntiFreezeBase*> GAntiFreeze{nullptr};

} // namespace

TNetAntiFreezeBase::TNetAntiFreezeBase() {
    TNetAntiFreezeBase* expected = nullptr;
    // Compare-exchange from null succeeds only for the first object, so a second one raises and
    // the first stays registered.
    if (!GAntiFreeze.compare_exchange_strong(expected, this))
        throw ENetAntiFreezeOnlyOne();
}

TNetAntiFreezeBase::~TNetAntiFreezeBase() {
    TNetAntiFreezeBase* self = this;
    GAntiFreeze.compare_exchange_strong(self, nullptr);
}

TNetAntiFreezeBase* TNetAntiFreezeBase::Instance() { return GAntiFreeze.load(); }

bool TNetAntiFreezeBase::CanPump() {
    TNetAntiFreezeBase* pump = Instance();
    return pump && base::IsMainThread() && pump->Active;
}

void TNetAntiFreezeBase::MaybePump(bool idle, bool overrideIdle) {
    if (!CanPump())
        return;
    // CanPump has already seen a non-null pump.
    TNetAntiFreezeBase* pump = Instance();
    if (idle || !pump->OnlyWhenIdle || overrideIdle)
        pump->PumpOnce();
}

} // namespace http
