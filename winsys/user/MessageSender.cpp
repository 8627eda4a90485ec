/*
 * Sends a message through a window's subclass chain and maintains that chain. Send starts
 * CallSubclass at the end of the list, so the newest entry runs first. Each entry is handed a next
 * procedure that resumes the walk below it in the same list, and the window procedure runs after
 * the last entry. SetSubclass and RemoveSubclass build a new list and swap it in, so a walk
 * already in progress keeps reading the list it began with.
 */
#include "winsys/user/MessageSender.h"

#include <algorithm>

namespace winsys {

LRESULT MessageSender::Send(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = FTree.Find(handle);
    if (!w)
        return 0;
    if (w->Subclasses)
        return CallSubclass(handle, w->Subclasses, w->Subclasses->size(), message, wParam, lParam);
    SharedProc proc = w->Proc;
    return (*proc)(handle, message, wParam, lParam);
}

LRESULT MessageSender::CallSubclass(HWND handle, const SubclassList& list, size_t below, UINT message,
                                    WPARAM wParam, LPARAM lParam) {
    // Entries removed while the message travels are passed over.
    while (below > 0) {
        // Before each call the window is looked up again, because an earlier procedure may have
        // destroyed it. An entry is skipped unless its procedure object is still in the current
        // list, compared by pointer, so an entry that was removed or replaced under the same key
        // is passed over.
        const Subclass& entry = (*list)[--below];
        Window* w = FTree.Find(handle);
        if (!w)
            return 0;
        if (!w->Subclasses || std::none_of(w->Subclasses->begin(), w->Subclasses->end(),
                                           [&](const Subclass& s) { return s.Proc == entry.Proc; }))
            continue;
        std::shared_ptr<const SUBCLASSPROC> proc = entry.Proc;
        // The lambda copies the list handle together with the current position. When a procedure
        // calls next, the walk continues with the entry below it in the same snapshot.
        WNDPROC next = [this, list, below](HWND h, UINT m, WPARAM wp, LPARAM lp) {
            return CallSubclass(h, list, below, m, wp, lp);
        };
        return (*proc)(handle, message, wParam, lParam, next);
    }
    Window* w = FTree.Find(handle);
    if (!w)
        return 0;
    SharedProc proc = w->Proc;
    return (*proc)(handle, message, wParam, lParam);
}

bool MessageSender::SetSubclass(HWND handle, const void* key, SUBCLASSPROC proc) {
    Window& w = FTree.Get(handle);
    auto list =
        std::make_shared<std::vector<Subclass>>(w.Subclasses ? *w.Subclasses : std::vector<Subclass>{});
    auto shared = std::make_shared<const SUBCLASSPROC>(std::move(proc));
    auto same = std::find_if(list->begin(), list->end(), [&](const Subclass& s) { return s.Key == key; });
    if (same != list->end())
        same->Proc = shared;
    else
        list->push_back({key, shared});
    w.Subclasses = std::move(list);
    return true;
}

bool MessageSender::RemoveSubclass(HWND handle, const void* key) {
    Window* w = FTree.Find(handle);
    if (!w || !w->Subclasses)
        return false;
    auto list = std::make_shared<std::vector<Subclass>>(*w->Subclasses);
    auto removed =
        std::remove_if(list->begin(), list->end(), [&](const Subclass& s) { return s.Key == key; });
    if (removed == list->end())
        return false;
    list->erase(removed, list->end());
    // An emptied list is stored as null, so Send goes straight to the window procedure.
    w->Subclasses = list->empty() ? nullptr : SubclassList(std::move(list));
    return true;
}

bool MessageSender::HasSubclass(HWND handle, const void* key) {
    Window* w = FTree.Find(handle);
    return w && w->Subclasses &&
           std::any_of(w->Subclasses->begin(), w->Subclasses->end(),
                       [&](const Subclass& s) { return s.Key == key; });
}

} // namespace winsys
