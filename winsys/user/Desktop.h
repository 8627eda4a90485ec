#pragma once
// The window system of the GUI thread: every window, the message queue, focus, activation, capture,
// hooks and the display backend. One desktop exists at a time; creating it starts the window
// system and destroying it destroys every window that is left. Programs use the calls of
// "winsys/user/User.h"; this class is what they work on.
#include "winsys/user/Backend.h"
#include "winsys/gdi/DC.h"
#include "winsys/user/HookChain.h"
#include "winsys/user/MenuTable.h"
#include "winsys/user/MessageQueue.h"
#include "winsys/user/Window.h"
#include "winsys/user/WindowError.h"

#include <deque>
#include <map>
#include <memory>
#include <unordered_map>

namespace winsys {

class Desktop : private InputSink {
public:
    explicit Desktop(std::unique_ptr<Backend> backend);
    ~Desktop() override;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The running desktop; raises EWindowError when there is none.
    static Desktop& Current();
    static bool Running() { return FCurrent != nullptr; }

    Backend& Display() { return *FBackend; }

    // Windows and classes.
    Window* Find(HWND handle);
    Window& Get(HWND handle); // raises EWindowError for a dead handle
    void RegisterClass(const WNDCLASS& cls);
    std::shared_ptr<const WNDCLASS> FindClass(const std::string& name) const;
    HWND Create(DWORD exStyle, const std::string& className, const base::AnsiString& text, DWORD style,
                RECT rect, HWND parent, LONG_PTR id, LPARAM param);
    void Destroy(HWND handle);
    const std::vector<HWND>& TopLevels() const { return FTopLevels; }
    HWND Root(HWND handle);
    bool IsDescendant(HWND ancestor, HWND handle);
    bool Visible(HWND handle);       // the window and all its ancestors are shown
    POINT ClientOrigin(HWND handle); // screen position of the client area's top-left corner
    RECT ScreenRect(HWND handle);
    HWND WindowFromPoint(POINT screen);

    // Placement.
    bool SetPos(HWND handle, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    bool Show(HWND handle, int command);
    void BringToTop(HWND handle);

    // Messages.
    LRESULT Send(HWND handle, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void Post(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    void PostQuit(int exitCode);
    bool SetSubclass(HWND handle, const void* key, SUBCLASSPROC proc);
    bool RemoveSubclass(HWND handle, const void* key);
    bool HasSubclass(HWND handle, const void* key);
    // Finds the next message; with wait, blocks until there is one. Returns false only when not
    // waiting and nothing is there.
    bool Fetch(MSG& msg, const MessageFilter& filter, bool remove, bool wait);
    LRESULT Dispatch(const MSG& msg);
    MessageQueue& Queue() { return FQueue; }
    HookChain& Hooks() { return FHooks; }
    MenuTable& Menus() { return FMenus; }
    DWORD Now() const;

    // Painting.
    void Invalidate(HWND handle, const Region* area, bool erase, bool frame, bool children);
    void Validate(HWND handle, const Region* area);
    void PaintNow(HWND handle, bool children);
    // Sends WM_NCPAINT, with the whole window as the update region (window coordinates) in wParam,
    // when the frame is invalid; the frame is then valid.
    void PaintFrameIfNeeded(HWND handle);
    HDC AcquireDC(HWND handle, bool wholeWindow, const Region* extraClip = nullptr);
    void ReleaseDC(HDC dc);
    void SetShape(HWND handle, std::optional<Region> shape, bool redraw);
    void PresentAll();
    Region VisibleArea(HWND handle, bool client); // in the top-level window's coordinates

    // Focus, activation, capture, enabled state.
    HWND Focus() const { return FFocus; }
    HWND Active() const { return FActive; }
    HWND Capture() const { return FCapture; }
    HWND SetFocus(HWND handle);
    bool Activate(HWND handle, bool byMouse);
    HWND SetCapture(HWND handle);
    void ReleaseCapture();
    bool Enable(HWND handle, bool enable);
    bool TrackMouse(const TRACKMOUSEEVENT& request);
    POINT CursorPos() const { return FCursor; }
    void SetCursor(int cursorId);
    int Cursor() const { return FCursorId; }

    // The frame's own mouse work: moving and sizing by the user, pressing caption buttons.
    void BeginFrameDrag(HWND handle, int hitTest);
    void BeginCaptionButton(HWND handle, int hitTest);
    int PressedCaptionButton(HWND handle) const;
    bool TakeArmedCaptionButton(HWND handle, int hitTest);

    // Minimise, maximise and restore.
    void SetWindowState(HWND handle, int showCommand);

private:
    void Input(const InputEvent& event) override;
    LRESULT CallSubclass(HWND handle, const SubclassList& list, size_t below, UINT message, WPARAM wParam,
                         LPARAM lParam);
    bool ConvertInput(const InputEvent& event, MSG& out);
    bool ConvertMouse(const InputEvent& event, MSG& out);
    bool ConvertKey(const InputEvent& event, MSG& out);
    bool ContinueFrameDrag(const InputEvent& event);
    void TrackHover(HWND window, bool nonClient);
    bool TakeHover(const MessageFilter& filter, bool remove, MSG& out);
    bool FindPaint(const MessageFilter& filter, MSG& out);
    HWND FindPaintIn(HWND handle);
    std::optional<DWORD> TimeToWake();

    void DestroyTree(HWND handle);
    void NotifyDestroyed(HWND handle);
    void SendNcDestroy(HWND handle);
    void Forget(HWND handle);
    void PlaceInBackend(HWND handle);
    // The window's size limits: defaults from its frame and the screen, as its procedure adjusts them.
    MINMAXINFO AskLimits(HWND handle);
    void RecalcClient(Window& window);
    void ResizeSurface(Window& window);
    void ActivateNextAfter(HWND closing);
    RECT SurfaceRect(HWND handle, bool client);
    void RegisterStandardClasses();

    static inline Desktop* FCurrent = nullptr;

    std::unique_ptr<Backend> FBackend;
    std::unordered_map<uintptr_t, std::unique_ptr<Window>> FWindows;
    std::map<std::string, std::shared_ptr<const WNDCLASS>> FClasses; // keys in lower case
    std::vector<HWND> FTopLevels;                                    // topmost first
    uintptr_t FNextHandle = 0x10000;

    MessageQueue FQueue;
    std::deque<InputEvent> FRawInput;
    std::deque<MSG> FInput;
    bool FQuit = false;
    int FQuitCode = 0;
    HookChain FHooks;
    MenuTable FMenus;

    std::map<HDC, std::pair<HWND, std::unique_ptr<DC>>> FDCs;

    HWND FFocus = nullptr;
    HWND FActive = nullptr;
    HWND FCapture = nullptr;
    POINT FCursor;
    int FCursorId = 0;
    UINT FButtons = 0;
    bool FAltDown = false;

    struct Click {
        HWND Window = nullptr;
        UINT Message = 0;
        DWORD Time = 0;
        POINT Point;
    } FLastClick;

    struct Tracking {
        HWND Window = nullptr;
        DWORD Flags = 0;
        DWORD HoverTime = 0;
        DWORD HoverDue = 0;
        bool HoverArmed = false;
    } FTrack;

    struct FrameDrag {
        HWND Window = nullptr;
        int Hit = 0; // HTCAPTION for a move, a border code for sizing
        POINT Start;
        RECT StartRect;
        MINMAXINFO Limits;
    } FDrag;

    struct CaptionButton {
        HWND Window = nullptr;
        int Hit = 0;
        bool Inside = false;
        bool Tracking = false; // the button is held; afterwards it stays armed until WM_NCLBUTTONUP
    } FCaptionButton;
};

} // namespace winsys
