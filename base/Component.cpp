/*
 * Implements ownership and free notification. An owner keeps its components in a vector of unique
 * pointers and frees them last first; free notification links two components in both lists, so
 * either can be told when the other goes. BeginDestruction does the teardown once, guarded by the
 * destroying state, with the destructor calling it as a fallback.
 */
#include "base/Component.h"

#include <algorithm>

namespace base {

TComponent::~TComponent() {
    BeginDestruction();
}

void TComponent::BeginDestruction() {
    // Both Instance's destructor and this class's destructor call here; the second call returns at
    // once.
    if (FComponentState.Contains(TComponentStateItem::csDestroying))
        return;
    FComponentState.Include(TComponentStateItem::csDestroying);
    while (!FComponents.empty()) {
        // Out of the list first; it still knows its owner while it goes.
        auto last = std::move(FComponents.back());
        // Because the entry is already gone, a call back into RemoveComponent while the component
        // is destroyed finds nothing and returns null.
        FComponents.pop_back();
        last.reset();
    }
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        // Unlinked before the call, so the peer's list no longer holds this dying component while
        // it reacts.
        Unlink(other->FFreeNotifies, this);
        other->Notification(*this, TOperation::opRemove);
    }
}

void TComponent::InsertOwned(std::unique_ptr<TComponent> component) {
    // The owner is set before Notification, so an override already sees the component in place.
    component->FOwner = this;
    TComponent& inserted = *component;
    FComponents.push_back(std::move(component));
    Notification(inserted, TOperation::opInsert);
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent& component) {
    auto it = std::find_if(FComponents.begin(), FComponents.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == FComponents.end())
        return nullptr;
    auto removed = std::move(*it);
    FComponents.erase(it);
    // Ownership passes to the caller; the owner link is cleared before the owner is told.
    removed->FOwner = nullptr;
    Notification(*removed, TOperation::opRemove);
    return removed;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    // The first match in insertion order wins.
    for (const auto& c : FComponents)
        if (SameText(c->Name(), name))
            return c.get();
    return nullptr;
}

void TComponent::BeginLoading() { FComponentState.Include(TComponentStateItem::csLoading); }

void TComponent::Loaded() { FComponentState.Exclude(TComponentStateItem::csLoading); }

void TComponent::FreeNotification(TComponent& other) {
    // Self links and duplicates are ignored, so each pair appears once in each list.
    if (&other == this || std::find(FFreeNotifies.begin(), FFreeNotifies.end(), &other) != FFreeNotifies.end())
        return;
    FFreeNotifies.push_back(&other);
    other.FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent& other) {
    Unlink(FFreeNotifies, &other);
    Unlink(other.FFreeNotifies, this);
}

void TComponent::Notification(TComponent&, TOperation) {}

void TComponent::Unlink(std::vector<TComponent*>& list, TComponent* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace base
