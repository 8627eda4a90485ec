#pragma once
#include "base/Events.h"
#include "base/Set.h"
#include "base/Text.h"

#include <memory>
#include <vector>

namespace base {

enum class TComponentStateItem { csLoading, csDestroying };
using TComponentState = Set<TComponentStateItem>;
enum class TOperation { opInsert, opRemove };

// An object with an owner, a name and a tag. The owner holds its components and destroys them,
// last inserted first, when it is destroyed. A component asked for free notification by another
// tells it (Notification with opRemove) when it is destroyed, so that the other forgets it.
//
// Destruction starts in the most-derived class (see Instance below): the destroying state is set,
// the owned components are freed and the peers told while the whole owner is still alive, so an
// owned component may call back into its owner (a control leaving its form's list) as it goes.
class TComponent : public TObject {
public:
    TComponent() = default;
    ~TComponent() override;

    // Sets the destroying state, frees the owned components (last first) and tells the peers that
    // asked for free notification. Runs once; the destructor runs it when nothing did before.
    void BeginDestruction();

    // Takes ownership of a component and returns it.
    template <class T>
    T& InsertComponent(std::unique_ptr<T> component) {
        T& result = *component;
        InsertOwned(std::move(component));
        return result;
    }
    // Gives up ownership of one of this component's components.
    std::unique_ptr<TComponent> RemoveComponent(TComponent& component);

    TComponent* Owner() const { return FOwner; }
    const std::vector<std::unique_ptr<TComponent>>& Components() const { return FComponents; }
    TComponent* FindComponent(std::string_view name) const;

    const AnsiString& Name() const { return FName; }
    void SetName(AnsiString name) { FName = std::move(name); }
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    TComponentState ComponentState() const { return FComponentState; }
    // Loading of stored settings: begin, then Loaded once every setting is read.
    void BeginLoading();
    virtual void Loaded();

    void FreeNotification(TComponent& other);
    void RemoveFreeNotification(TComponent& other);

protected:
    virtual void Notification(TComponent& component, TOperation operation);

private:
    void InsertOwned(std::unique_ptr<TComponent> component);
    static void Unlink(std::vector<TComponent*>& list, TComponent* item);

    TComponent* FOwner = nullptr;
    std::vector<std::unique_ptr<TComponent>> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    AnsiString FName;
    int FTag = 0;
    TComponentState FComponentState;
};

// The most-derived class of a component made by CreateComponent or MakeComponent (or declared as
// Instance<T> where it lives on the stack): its destructor runs first, so it begins destruction
// before any member of T is gone.
template <class T>
class Instance final : public T {
public:
    using T::T;
    Instance() = default;
    ~Instance() override { this->BeginDestruction(); }
};

// Creates a component of type T without an owner.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    return std::make_unique<Instance<T>>(std::forward<Args>(args)...);
}

// Creates a component of type T owned by owner.
template <class T, class... Args>
T& CreateComponent(TComponent& owner, Args&&... args) {
    return owner.InsertComponent(MakeComponent<T>(std::forward<Args>(args)...));
}

} // namespace base
