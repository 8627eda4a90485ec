#include "base/Component.h"
#include "base/Service.h"

#include <gtest/gtest.h>
#include <vector>

using namespace base;

namespace {

std::vector<std::string> gLog;

class Probe : public TComponent {
public:
    explicit Probe(std::string name) { SetName(name); }
    ~Probe() override { gLog.push_back("~" + Name()); }
    TComponent* Linked = nullptr;

protected:
    void Notification(TComponent& component, TOperation operation) override {
        if (operation == TOperation::opRemove && &component == Linked) {
            gLog.push_back(Name() + " forgets " + component.Name());
            Linked = nullptr;
        }
    }
};

} // namespace

TEST(Component, OwnerDestroysItsComponentsLastFirst) {
    gLog.clear();
    {
        Probe owner("form");
        CreateComponent<Probe>(owner, "a");
        CreateComponent<Probe>(owner, "b");
        EXPECT_EQ(owner.FindComponent("B")->Owner(), &owner);
        EXPECT_EQ(owner.FindComponent("c"), nullptr);
    }
    EXPECT_EQ(gLog, (std::vector<std::string>{"~form", "~b", "~a"}));
}

TEST(Component, FreeNotificationMakesTheOtherForget) {
    gLog.clear();
    Probe holder("holder");
    {
        auto stream = std::make_unique<Probe>("stream");
        holder.Linked = stream.get();
        stream->FreeNotification(holder);
    }
    EXPECT_EQ(holder.Linked, nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"~stream", "holder forgets stream"}));

    // Once removed, the link is gone both ways: destroying either side tells nobody.
    gLog.clear();
    auto other = std::make_unique<Probe>("other");
    holder.Linked = other.get();
    other->FreeNotification(holder);
    other->RemoveFreeNotification(holder);
    other.reset();
    EXPECT_EQ(gLog, (std::vector<std::string>{"~other"}));
}

namespace {
struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string Hello() = 0;
    static Greeter& Default() {
        static struct : Greeter {
            std::string Hello() override { return "default"; }
        } none;
        return none;
    }
};
struct Fake : Greeter {
    std::string Hello() override { return "fake"; }
};
} // namespace

TEST(Service, ScopeInstallsAndRestores) {
    EXPECT_EQ(Service<Greeter>::Get().Hello(), "default");
    Fake outer, inner;
    {
        ServiceScope<Greeter> a(outer);
        {
            ServiceScope<Greeter> b(inner);
            EXPECT_EQ(Service<Greeter>::Get().Hello(), "fake");
            EXPECT_EQ(Service<Greeter>::Installed(), &inner);
        }
        EXPECT_EQ(Service<Greeter>::Installed(), &outer);
    }
    EXPECT_EQ(Service<Greeter>::Installed(), nullptr);
}
