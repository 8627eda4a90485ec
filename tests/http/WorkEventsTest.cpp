/*
 * Checks the nesting rules of TNetComponent's work events. For each mode only the outermost
 * BeginWork and EndWork fire, and DoWork adds to a count that restarts at each outermost begin. A
 * component with a work target sends its events there until the target is destroyed. TNetWorkScope
 * ends its work when the scope is left by an exception.
 */
#include "http/NetComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace http;

namespace {

// Records the work events of a component as text lines such as "begin r 10", "work r 4", "end r".
struct WorkLog {
    explicit WorkLog(TNetComponent& component) {
        component.OnWorkBegin = [this](base::TObject* sender, TWorkMode mode, int64_t max) {
            Add(sender, "begin", mode, std::to_string(max));
        };
        component.OnWork = [this](base::TObject* sender, TWorkMode mode, int64_t count) {
            Add(sender, "work", mode, std::to_string(count));
        };
        component.OnWorkEnd = [this](base::TObject* sender, TWorkMode mode) { Add(sender, "end", mode, ""); };
    }
    // Appends the sender and the line together, so Senders[i] belongs to Lines[i]. An empty number
    // gives a line without one, as for end events.
    void Add(base::TObject* sender, const char* what, TWorkMode mode, const std::string& number) {
        Senders.push_back(sender);
        Lines.push_back(std::string(what) + (mode == TWorkMode::wmRead ? " r" : " w") + (number.empty() ? "" : " " + number));
    }
    std::vector<std::string> Lines;
    std::vector<base::TObject*> Senders;
};

TEST(WorkEvents, OnlyTheOutermostPairFiresAndCountsRunFromItsBegin) {
    TNetComponent component;
    WorkLog log(component);
    component.DoWork(TWorkMode::wmRead, 5); // no work open: nothing
    component.BeginWork(TWorkMode::wmRead, 10);
    component.DoWork(TWorkMode::wmRead, 4);
    component.BeginWork(TWorkMode::wmRead, 99);
    component.DoWork(TWorkMode::wmRead, 3);
    component.BeginWork(TWorkMode::wmWrite, 7); // the modes keep separate records
    component.DoWork(TWorkMode::wmWrite, 7);
    component.EndWork(TWorkMode::wmWrite);
    component.EndWork(TWorkMode::wmRead);
    component.DoWork(TWorkMode::wmRead, 3);
    component.EndWork(TWorkMode::wmRead);
    component.BeginWork(TWorkMode::wmRead, 2); // a new transfer starts its count again
    component.DoWork(TWorkMode::wmRead, 2);
    component.EndWork(TWorkMode::wmRead);
    // The inner begin with 99 is silent and does not restart the count, so the read counts run 4,
    // then 7, then 10 after the write work, which is counted separately.
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"begin r 10", "work r 4", "work r 7", "begin w 7", "work w 7",
                                                   "end w", "work r 10", "end r", "begin r 2", "work r 2", "end r"}));
}

TEST(WorkEvents, ForwardedToTheWorkTargetUntilTheTargetIsFreed) {
    TNetComponent transport;
    WorkLog transportLog(transport);
    auto connection = std::make_unique<TNetComponent>();
    WorkLog connectionLog(*connection);
    // While a target is set, its handlers fire with the target as sender, and the transport's own
    // handlers stay silent.
    transport.SetWorkTarget(connection.get());
    transport.BeginWork(TWorkMode::wmRead, 3);
    transport.DoWork(TWorkMode::wmRead, 3);
    transport.EndWork(TWorkMode::wmRead);
    EXPECT_TRUE(transportLog.Lines.empty());
    EXPECT_EQ(connectionLog.Lines, (std::vector<std::string>{"begin r 3", "work r 3", "end r"}));
    for (base::TObject* sender : connectionLog.Senders)
        EXPECT_EQ(sender, connection.get());

    // Destroying the target clears the link, so later events fire on the transport itself again.
    connection.reset();
    EXPECT_EQ(transport.WorkTarget(), nullptr);
    transport.BeginWork(TWorkMode::wmRead, 1);
    transport.EndWork(TWorkMode::wmRead);
    EXPECT_EQ(transportLog.Lines, (std::vector<std::string>{"begin r 1", "end r"}));
}

TEST(WorkEvents, ScopeEndsTheWorkExactlyOnceWhenAnErrorLeaves) {
    TNetComponent component;
    WorkLog log(component);
    // The outer scope fires "begin r 8" and the inner one is nested and silent. When the scopes
    // unwind, the inner one ends silently and the outer one fires the single end line.
    EXPECT_THROW(
        {
            TNetWorkScope outer(component, TWorkMode::wmRead, 8);
            TNetWorkScope inner(component, TWorkMode::wmRead, 0);
            component.DoWork(TWorkMode::wmRead, 8);
            throw std::runtime_error("cut");
        },
        std::runtime_error);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"begin r 8", "work r 8", "end r"}));
    // The level is back at 0: the next transfer begins afresh.
    component.BeginWork(TWorkMode::wmRead, 1);
    EXPECT_EQ(log.Lines.back(), "begin r 1");
}

TEST(WorkEvents, AnErrorFromTheEndHandlerLeavesTheScopeAndTheLevelDrops) {
    TNetComponent component;
    int ends = 0;
    component.OnWorkEnd = [&](base::TObject*, TWorkMode) {
        ++ends;
        throw std::runtime_error("handler");
    };
    // The end handler throws every time, yet the second scope still fires its begin and end. This
    // shows the level returned to 0 despite the throw, giving two ends in all.
    EXPECT_THROW({ TNetWorkScope scope(component, TWorkMode::wmRead, 0); }, std::runtime_error);
    EXPECT_THROW({ TNetWorkScope scope(component, TWorkMode::wmRead, 0); }, std::runtime_error);
    EXPECT_EQ(ends, 2);
}

} // namespace
