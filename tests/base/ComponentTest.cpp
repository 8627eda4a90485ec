/*
 * Exercises the component framework: an owner destroys the components it owns, free notifications
 * tell a linked component when its partner goes, and service scopes install and restore
 * implementations. The probes write into a shared log, so each test can compare the exact order of
 * destructors and notifications.
 */
#include "base/Component.h"
#include "base/Service.h"

#include <gtest/gtest.h>
#include <vector>

using namespace base;

namespace {

// Shared record of destructor and notification events. Each test clears it before it starts.
std::vector<std::string> gLog;

// Logs its own destruction, and drops Linked when told that the linked component is being removed.
class Probe : public TComponent {
public:
    explicit Probe(std::string name) { SetName(name); }
    ~Probe() override { gLog.push_back("~" + Name()); }
    TComponent* Linked = nullptr;

protected:
    // Only an opRemove for the linked component clears the link; every other notification is
    // ignored.
    void Notification(TComponent& component, TOperation operation) override {
        if (operation == TOperation::opRemove && &component == Linked) {
            gLog.push_back(Name() + " forgets " + component.Name());
            Linked = nullptr;
        }
    }
};

} // namespace

// The owner's own destructor body logs first. Its components then go in reverse order of creation,
// b before a. FindComponent matches names without regard to case, so "B" finds "b", and an unknown
// name gives nullptr.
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

// Destroying the stream runs its destructor body, then calls the holder's Notification. The
// holder's link is null once the stream is gone.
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
    // After removal, destroying other calls no Notification, so holder.Linked is left pointing at
    // freed memory and must not be used.
    other->RemoveFreeNotification(holder);
    other.reset();
    EXPECT_EQ(gLog, (std::vector<std::string>{"~other"}));
}

namespace {

// An owner that keeps a list of its children, as a form keeps its controls; each child leaves the
// list as it goes and records what it saw of its owner then.
class ListingOwner : public TComponent {
public:
    // Children currently alive, each added and removed by a Leaver.
    std::vector<TComponent*> Children;
    // One entry per Leaver destroyed, recording the owner's kind and state at that moment.
    std::vector<std::string> Seen;
    // Virtual, so a Leaver sees "form" only while the Form part of its owner still exists.
    virtual std::string Kind() const { return "owner"; }
};

class Leaver : public TComponent {
public:
    // Registers itself with its owner as soon as it is built.
    explicit Leaver(ListingOwner& owner) : FOwner(owner) { FOwner.Children.push_back(this); }
    ~Leaver() override {
        // Reads the owner's csDestroying flag, so the entry shows whether the owner has begun
        // destruction.
        FOwner.Seen.push_back(FOwner.Kind() + (FOwner.ComponentState().Contains(TComponentStateItem::csDestroying)
                                                   ? " destroying"
                                                   : " alive"));
        std::erase(FOwner.Children, this);
    }

private:
    ListingOwner& FOwner;
};

class Form : public ListingOwner {
public:
    std::string Kind() const override { return "form"; }
    // Logs how many children are still listed when the form's own destructor body runs.
    ~Form() override { gLog.push_back("~form sees " + std::to_string(Children.size()) + " children"); }
};

} // namespace

// Resetting the form removes its children before ~Form runs, so the form sees 0. For an Instance
// on the stack, BeginDestruction removes the owned components while the form is whole. Each Leaver
// then sees "form destroying", and the component list ends empty.
TEST(Component, OwnedComponentsGoWhileTheWholeOwnerIsAlive) {
    gLog.clear();
    std::vector<std::string> seen;
    {
        auto form = MakeComponent<Form>();
        CreateComponent<Leaver>(*form, *form);
        CreateComponent<Leaver>(*form, *form);
        form->Seen.clear();
        // Members of the most-derived owner are still there when its children leave; the form's
        // own destructor then finds them gone.
        form.reset();
    }
    EXPECT_EQ(gLog, (std::vector<std::string>{"~form sees 0 children"}));

    Instance<Form> onStack;
    CreateComponent<Leaver>(onStack, onStack);
    onStack.BeginDestruction();
    EXPECT_TRUE(onStack.Children.empty());
    EXPECT_EQ(onStack.Seen, (std::vector<std::string>{"form destroying"}));
    EXPECT_TRUE(onStack.Components().empty());
}

namespace {
// Default returns a function-local static. The test expects Service<Greeter>::Get to use it while
// no scope is installed.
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

// Scopes nest like a stack. The inner scope replaces the outer, leaving it restores the outer, and
// leaving the last one leaves nothing installed.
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
