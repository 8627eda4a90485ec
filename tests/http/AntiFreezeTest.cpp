/*
 * Tests the anti-freeze pump, which lets the GUI run during network waits. Only one can be
 * registered at a time. It decides from its settings whether a wait pumps messages, and it pumps
 * only on the thread that made it. Each test installs a FakeMessagePump as the MessagePump
 * service, so pumps can be counted.
 */
#include "FakeMessagePump.h"
#include "http/NetAntiFreeze.h"
#include "http/NetExceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace http;
using http_test::FakeMessagePump;

namespace {

// The rejected second instance throws ENetException and leaves the first registered. Once the
// first is destroyed CanPump turns false, and a new instance can register.
TEST(AntiFreeze, OnlyOnePerApplicationAndUnregisteredWhenDestroyed) {
    auto first = std::make_unique<TNetAntiFreeze>();
    EXPECT_TRUE(TNetAntiFreezeBase::CanPump());
    try {
        TNetAntiFreeze second;
        FAIL() << "a second pump was accepted";
    } catch (const ENetException& e) {
        EXPECT_EQ(e.Message(), "Only one TNetAntiFreeze can exist per application.");
    }
    EXPECT_EQ(TNetAntiFreezeBase::Instance(), first.get()); // the failed one did not unregister the first
    first.reset();
    EXPECT_FALSE(TNetAntiFreezeBase::CanPump());
    TNetAntiFreeze again;
    EXPECT_EQ(TNetAntiFreezeBase::Instance(), &again);
}

// Each row is Active, OnlyWhenIdle, Idle, Override and the expected pumps. An inactive pump never
// runs, even when overridden. With OnlyWhenIdle set, a busy wait pumps only when overridden.
TEST(AntiFreeze, MaybePumpRunsWhenIdleOrAllowedOrOverridden) {
    struct Case {
        bool Active, OnlyWhenIdle, Idle, Override;
        int Pumps;
    };
    const Case cases[] = {
        {true, true, true, false, 1},   {true, true, false, false, 0}, {true, true, false, true, 1},
        {true, false, false, false, 1}, {false, false, true, true, 0},
    };
    for (const Case& c : cases) {
        FakeMessagePump gui;
        base::ServiceScope<base::MessagePump> scope(gui);
        // Declared after the scope, so it is destroyed and unregistered first, leaving the next
        // iteration free to register its own.
        TNetAntiFreeze pump;
        pump.Active = c.Active;
        pump.OnlyWhenIdle = c.OnlyWhenIdle;
        TNetAntiFreezeBase::MaybePump(c.Idle, c.Override);
        EXPECT_EQ(gui.Pumps, c.Pumps) << c.Active << c.OnlyWhenIdle << c.Idle << c.Override;
    }
}

TEST(AntiFreeze, PumpOnceHandlesEverythingOrOneMessageAndNeverPumpsOffTheMainThread) {
    FakeMessagePump gui;
    base::ServiceScope<base::MessagePump> scope(gui);
    TNetAntiFreeze pump;
    TNetAntiFreezeBase::MaybePump(true);
    // With ApplicationHasPriority at its default, the pump handles every pending message, so
    // HandledOne stays 0.
    EXPECT_EQ(gui.HandledOne, 0);
    pump.ApplicationHasPriority = false;
    TNetAntiFreezeBase::MaybePump(true);
    // Turned off, the second pump handles a single message. Both pumps count.
    EXPECT_EQ(gui.HandledOne, 1);
    EXPECT_EQ(gui.Pumps, 2);

    // Starts true, so a false result can only come from the other thread.
    bool canPumpElsewhere = true;
    std::thread([&] {
        canPumpElsewhere = TNetAntiFreezeBase::CanPump();
        TNetAntiFreezeBase::MaybePump(true, true);
    }).join();
    EXPECT_FALSE(canPumpElsewhere);
    // The override does not help off the main thread; the count is still 2.
    EXPECT_EQ(gui.Pumps, 2);
}

} // namespace
