/*
 * Keeps every window record in a table keyed by handle value, and the stacking order in vectors:
 * each parent's Children or FTopLevels, with index 0 topmost. Add does not link a record, so Link
 * follows Add, and Unlink must come before Remove. Positions are worked out by walking the Parent
 * chain: Rect is relative to the parent's client area, and Client is relative to Rect.
 */
#include "winsys/user/WindowTree.h"

#include "winsys/user/WindowError.h"

#include <algorithm>

namespace winsys {

namespace {

uintptr_t Key(HWND handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

bool Contains(const std::vector<HWND>& list, HWND handle) {
    return std::find(list.begin(), list.end(), handle) != list.end();
}

// Shape is tested relative to the window's top-left corner; a window without a shape takes its
// whole rectangle.
bool HitsShape(const Window& w, POINT screen, const RECT& screenRect) {
    if (!PtInRect(screenRect, screen))
        return false;
    return !w.Shape || w.Shape->Contains(screen.x - screenRect.left, screen.y - screenRect.top);
}

} // namespace

Window* WindowTree::Find(HWND handle) {
    auto it = FWindows.find(Key(handle));
    return it == FWindows.end() ? nullptr : it->second.get();
}

Window& WindowTree::Get(HWND handle) {
    Window* window = Find(handle);
    if (!window)
        throw EWindowError("Invalid window handle");
    return *window;
}

// FNextHandle only grows, so a removed window's handle is never handed out again and a stale
// handle finds nothing rather than another window.
HWND WindowTree::Add(std::unique_ptr<Window> window) {
    HWND handle = reinterpret_cast<HWND>(FNextHandle++);
    window->Handle = handle;
    FWindows[Key(handle)] = std::move(window);
    return handle;
}

// Sibling lists are left alone, and Unlink calls Get, which throws once the record is gone, so
// Unlink has to run first.
void WindowTree::Remove(HWND handle) {
    FWindows.erase(Key(handle));
}

std::vector<HWND>& WindowTree::ListOf(const Window& window) {
    return window.Parent ? Get(window.Parent).Children : FTopLevels;
}

void WindowTree::Link(HWND handle) {
    std::vector<HWND>& list = ListOf(Get(handle));
    list.insert(list.begin(), handle);
}

// A window whose parent record is already gone is left where it is, without raising.
void WindowTree::Unlink(HWND handle) {
    Window& w = Get(handle);
    if (!w.Parent)
        std::erase(FTopLevels, handle);
    else if (Window* parent = Find(w.Parent))
        std::erase(parent->Children, handle);
}

const std::vector<HWND>& WindowTree::Siblings(HWND handle) {
    return ListOf(Get(handle));
}

// The window is erased first so its own place does not count when insertAfter is located; an
// insertAfter that is null or not a sibling puts it first.
void WindowTree::Restack(HWND handle, HWND insertAfter) {
    Window& w = Get(handle);
    std::vector<HWND>& list = ListOf(w);
    std::erase(list, handle);
    auto at = list.begin();
    if (insertAfter == HWND_BOTTOM)
        at = list.end();
    else if (insertAfter && Contains(list, insertAfter))
        at = std::find(list.begin(), list.end(), insertAfter) + 1;
    list.insert(at, handle);
    if (w.Parent)
        return;
    // Owned windows stay above their owner.
    std::vector<HWND> owned;
    for (HWND top : list)
        if (Get(top).Owner == handle)
            owned.push_back(top);
    // Each owned window is put just above its owner in list order, so [O, B, C] with B and C owned
    // by O becomes [B, C, O].
    for (HWND top : owned) {
        std::erase(list, top);
        list.insert(std::find(list.begin(), list.end(), handle), top);
    }
    // Topmost windows stay above the others whatever was asked.
    std::stable_partition(list.begin(), list.end(),
                          [&](HWND h) { return (Get(h).ExStyle & WS_EX_TOPMOST) != 0; });
}

HWND WindowTree::Root(HWND handle) {
    Window* w = Find(handle);
    while (w && w->Parent)
        w = Find(w->Parent);
    return w ? w->Handle : nullptr;
}

// The window is not its own descendant, and the walk stops at a dead parent link.
bool WindowTree::IsDescendant(HWND ancestor, HWND handle) {
    for (Window* w = Find(handle); w && w->Parent; w = Find(w->Parent))
        if (w->Parent == ancestor)
            return true;
    return false;
}

// Only a minimised top-level window hides its tree; a minimised child still counts as shown. A
// dead handle gives false.
bool WindowTree::Visible(HWND handle) {
    for (Window* w = Find(handle); w; w = w->Parent ? Find(w->Parent) : nullptr) {
        if (!(w->Style & WS_VISIBLE))
            return false;
        if (!w->Parent && (w->Style & WS_MINIMIZE))
            return false;
    }
    return Find(handle) != nullptr;
}

// The offsets add up along the chain: Rect.left 10 and Client.left 4 under a parent whose client
// origin has x 100 give x 114.
POINT WindowTree::ClientOrigin(HWND handle) {
    Window& w = Get(handle);
    POINT origin{w.Rect.left + w.Client.left, w.Rect.top + w.Client.top};
    if (w.Parent) {
        POINT parent = ClientOrigin(w.Parent);
        origin.x += parent.x;
        origin.y += parent.y;
    }
    return origin;
}

RECT WindowTree::ScreenRect(HWND handle) {
    Window& w = Get(handle);
    if (!w.Parent)
        return w.Rect;
    POINT parent = ClientOrigin(w.Parent);
    return OffsetRect(w.Rect, parent.x, parent.y);
}

// The top-level window's surface starts at 0,0, so each level adds only its offset inside the
// parent's client area.
RECT WindowTree::SurfaceRect(HWND handle, bool client) {
    Window& w = Get(handle);
    RECT whole{0, 0, w.Width(), w.Height()};
    if (w.Parent) {
        RECT parentClient = SurfaceRect(w.Parent, true);
        whole = OffsetRect(w.Rect, parentClient.left, parentClient.top);
    }
    return client ? OffsetRect(w.Client, whole.left, whole.top) : whole;
}

// Top-level windows are tried topmost first and the first hit wins. The search then descends level
// by level into the first shown, enabled child under the point, so a disabled child leaves the hit
// with its parent.
HWND WindowTree::WindowFromPoint(POINT screen) {
    for (HWND top : FTopLevels) {
        Window& w = Get(top);
        if (!Visible(top) || !HitsShape(w, screen, w.Rect))
            continue;
        HWND found = top;
        for (bool descended = true; descended;) {
            descended = false;
            for (HWND child : Get(found).Children) {
                Window& c = Get(child);
                if ((c.Style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE ||
                    !HitsShape(c, screen, ScreenRect(child)))
                    continue;
                found = child;
                descended = true;
                break;
            }
        }
        return found;
    }
    return nullptr;
}

} // namespace winsys
