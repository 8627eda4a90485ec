#pragma once
// The window system of the GUI thread. One desktop exists at a time; creating it starts the
// window system and destroying it destroys every window that is left. Programs use the calls of
// "winsys/user/User.h"; this class owns the parts those calls work on and lets each reach the
// others: the window tree and classes, message sending and the message loop, input routing,
// mouse tracking, the frame's dragging, focus and activation, placement, painting, the backing
// pixels, window creation and destruction, hooks, menus and the display.
#include "winsys/user/Backend.h"
#include "winsys/user/BackingStore.h"
#include "winsys/user/ClassTable.h"
#include "winsys/user/FocusTracker.h"
#include "winsys/user/FrameTracker.h"
#include "winsys/user/HookChain.h"
#include "winsys/user/HoverTracker.h"
#include "winsys/user/InputRouter.h"
#include "winsys/user/MenuTable.h"
#include "winsys/user/MessageLoop.h"
#include "winsys/user/MessageSender.h"
#include "winsys/user/PaintScheduler.h"
#include "winsys/user/Window.h"
#include "winsys/user/WindowError.h"
#include "winsys/user/WindowLifetime.h"
#include "winsys/user/WindowPlacement.h"
#include "winsys/user/WindowTree.h"

#include <memory>

namespace winsys {

class Desktop {
public:
    explicit Desktop(std::unique_ptr<Backend> backend);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The running desktop; raises EWindowError when there is none.
    static Desktop& Current();
    static bool Running() { return FCurrent != nullptr; }

    Backend& Display() { return *FBackend; }
    DWORD Now() const;

    Window* Find(HWND handle) { return FTree.Find(handle); }
    Window& Get(HWND handle) { return FTree.Get(handle); } // raises EWindowError for a dead handle
    std::shared_ptr<const WNDCLASS> FindClass(const std::string& name) const { return FClasses.Find(name); }

    WindowTree& Tree() { return FTree; }
    ClassTable& Classes() { return FClasses; }
    MessageSender& Sender() { return FSender; }
    MessageLoop& Loop() { return FLoop; }
    InputRouter& Router() { return FRouter; }
    HoverTracker& Hover() { return FHover; }
    FrameTracker& Frames() { return FFrames; }
    FocusTracker& Focus() { return FFocus; }
    WindowPlacement& Placement() { return FPlacement; }
    PaintScheduler& Painting() { return FPainting; }
    BackingStore& Surfaces() { return FSurfaces; }
    WindowLifetime& Lifetime() { return FLifetime; }
    HookChain& Hooks() { return FHooks; }
    MenuTable& Menus() { return FMenus; }

private:
    static inline Desktop* FCurrent = nullptr;

    std::unique_ptr<Backend> FBackend;
    WindowTree FTree;
    ClassTable FClasses;
    MessageSender FSender{FTree};
    MessageLoop FLoop{*this};
    InputRouter FRouter{*this};
    HoverTracker FHover{*this};
    FrameTracker FFrames{*this};
    FocusTracker FFocus{*this};
    WindowPlacement FPlacement{*this};
    PaintScheduler FPainting{*this};
    BackingStore FSurfaces{*this};
    WindowLifetime FLifetime{*this};
    HookChain FHooks;
    MenuTable FMenus;
};

} // namespace winsys
