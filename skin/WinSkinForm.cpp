/*
 * Replaces a top-level window's system frame with one drawn from the skin model. Attaching
 * subclasses the window, records its styles and boxes, and strips the system caption. SkinControls
 * then skins the children and, the first time only, resizes the window so the skin borders wrap
 * the same client area. After that, WindowProc and FrameMessage answer the non-client messages
 * themselves: they reserve border space, paint the borders and title strip, shape the window
 * region, and drive the title buttons through FHot and FPressed. Detach and WM_NCDESTROY remove
 * the hooks, and Detach also gives back the caption, region and size.
 */
#include "skin/WinSkinForm.h"

#include "skin/SkinControl.h"
#include "skin/SkinData.h"
#include "skin/SkinDraw.h"
#include "skin/SkinManage.h"
#include "skin/SkinMessages.h"
#include "skin/MenuItemPainter.h"
#include "toolkit/Form.h"
#include "toolkit/Menus.h"
#include "toolkit/Messages.h"
#include "winsys/gdi/Blit.h"
#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"
#include "winsys/user/Menus.h"
#include "winsys/user/SystemFrame.h"

#include <algorithm>

namespace skin {

using namespace winsys;

namespace {

// Id of the timer that runs HoverTick every 250 ms. The timer is started when the form is first
// skinned and on activation, and it is stopped on deactivation, on close actions, on detach and on
// destruction.
constexpr UINT_PTR HoverTimer = 0x5348;
constexpr int DialogClassStyle = 0x80; // DS_MODALFRAME

// Frame 1 is the active look. Frame 2 is used for an inactive window only when the image has more
// than one frame.
int Frame(const TDataSkinObject& border, bool active) {
    return active || border.FrameCount <= 1 ? 1 : 2;
}

// A border drawn opaque into a bitmap of its area (frames stacked for the top and bottom).
Bitmap BorderBitmap(const TDataSkinBorder& border, SIZE size, bool vertical, bool active) {
    // A negative size gives an empty bitmap. That bitmap, like the one for a border without an
    // image, is returned as it is.
    Bitmap bitmap(std::max(size.cx, 0), std::max(size.cy, 0));
    if (bitmap.Empty() || border.Image.Empty())
        return bitmap;
    // The transparent key colour fills every pixel the image does not cover. UpdateRegion later
    // cuts exactly those pixels out of the window shape.
    bitmap.Fill(SkinTransparent);
    DC dc(bitmap);
    DrawSkinImage(dc, bitmap.Bounds(), border.Image, vertical, border.Tile != 1, false, border.FrameCount,
                  Frame(border, active), border.Margins);
    return bitmap;
}

void CopyBitmap(DC& dc, int x, int y, Bitmap& bitmap) {
    if (bitmap.Empty())
        return;
    DC source(bitmap);
    BitBlt(dc, x, y, bitmap.Width(), bitmap.Height(), source, 0, 0, SRCCOPY);
}

SIZE WindowSize(HWND window) {
    RECT r;
    GetWindowRect(window, r);
    return {r.Width(), r.Height()};
}

} // namespace

TWinSkinForm::TWinSkinForm(TSkinManage& manager, HWND handle) : FManager(manager), FHandle(handle) {}

// While the window still lives and the desktop runs, Detach gives the window its own frame back.
// Otherwise the listed controls are only told to forget the window.
TWinSkinForm::~TWinSkinForm() {
    if (FAttached && FState != stDead && Desktop::Running()) {
        Detach();
        return;
    }
    for (TSkinControl* control : FControls)
        control->ForgetWindow();
}

void TWinSkinForm::AttachForm(TSkinData& skin, toolkit::TForm& form) {
    if (FAttached)
        return;
    FForm = &form;
    // The form itself is hooked only when the skin covers the main menu. This second subclass,
    // keyed by &FFormHooked, handles caption changes, refresh requests, Alt-letter menu keys and
    // menu rebuilds.
    if (skin.SkinControls.Contains(TSkinControlType::xcMainMenu)) {
        FFormHooked = true;
        SetWindowSubclass(FHandle, &FFormHooked,
                          [this](HWND w, UINT m, WPARAM wp, LPARAM lp, const WNDPROC& next) {
                              return FormHook(w, m, wp, lp, next);
                          });
    }
    AttachCommon(skin);
    // Context menus become owner-drawn only when the frame is skinned and the skin also covers
    // popup menus.
    if (FFrameSkinning && skin.SkinControls.Contains(TSkinControlType::xcPopupMenu))
        DrawContextMenus(true);
}

// The form's context menus become owner-drawn, so that the skin draws them; only those that were
// not are given back.
void TWinSkinForm::DrawContextMenus(bool skinDraws) {
    for (const auto& component : FForm->Components()) {
        auto* menu = dynamic_cast<toolkit::TPopupMenu*>(component.get());
        if (!menu)
            continue;
        // Menus switched on by an earlier call are already owner-drawn, so a repeated call with
        // true adds no duplicates to FOwnerDrawnMenus.
        if (skinDraws && !menu->OwnerDraw) {
            menu->OwnerDraw = true;
            FOwnerDrawnMenus.push_back(menu);
        } else if (!skinDraws && std::ranges::find(FOwnerDrawnMenus, menu) != FOwnerDrawnMenus.end())
            menu->OwnerDraw = false;
    }
    if (!skinDraws)
        FOwnerDrawnMenus.clear();
}

void TWinSkinForm::Attach(TSkinData& skin) {
    AttachCommon(skin);
}

void TWinSkinForm::AttachCommon(TSkinData& skin) {
    // FAttached guards this, so a second Attach or AttachForm does nothing until Detach clears the
    // flag.
    if (FAttached)
        return;
    FAttached = true;
    FSkin = &skin;
    DisableTag = skin.DisableTag;
    FManager.MarkStarted();
    FFrameSkinning = skin.SkinControls.Contains(TSkinControlType::xcMainMenu);

    const DWORD style = DWORD(GetWindowLong(FHandle, GWL_STYLE));
    const DWORD exStyle = DWORD(GetWindowLong(FHandle, GWL_EXSTYLE));
    const std::string cls = GetClassName(FHandle);
    // Message boxes are recognised by window class, either the system dialog class or the
    // toolkit's message form. They always get a dialog frame, and Fit widens them to fit their
    // caption.
    FMessageBox = base::SameText(cls, "#32770") || base::SameText(cls, "TMessageForm");
    FHadSysMenu = (style & WS_SYSMENU) != 0;
    FHadMinBox = (style & WS_MINIMIZEBOX) != 0;
    FHadMaxBox = (style & WS_MAXIMIZEBOX) != 0;
    // The small icon is preferred, and the big one is used when there is none. FSmallIcon is
    // handed by address to every title button built in ReadFrameMetrics.
    if (const auto* icon = reinterpret_cast<const Icon*>(SendMessage(FHandle, WM_GETICON, ICON_SMALL)))
        FSmallIcon = *icon;
    else if (const auto* big = reinterpret_cast<const Icon*>(SendMessage(FHandle, WM_GETICON, ICON_BIG)))
        FSmallIcon = *big;
    FWindowMenu = std::make_unique<TWindowMenu>(FHadMaxBox, FHadMinBox);
    RECT client;
    GetClientRect(FHandle, client);
    FClientSize = {client.Width(), client.Height()};
    ReadWindowState();

    // The dialog look is checked first. A popup without a full caption gets no skinned frame, and
    // any other window is sizable or fixed depending on its thick frame.
    if (FMessageBox || (style & DialogClassStyle) || (exStyle & WS_EX_DLGMODALFRAME))
        FFrameKind = fkDialog;
    else if ((style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION)
        FFrameKind = fkNone;
    else
        FFrameKind = (style & WS_THICKFRAME) ? fkSizable : fkFixed;

    if (FFrameSkinning) {
        if (GetMenu(FHandle))
            FMenuBar = std::make_unique<TWinSkinMenu>(FManager, skin.Model(), FHandle);
        // A minimised window keeps its system caption. WM_GETMINMAXINFO removes or restores the
        // caption later as the state changes.
        if (FWindowState != wsMinimized)
            RemoveCaption();
        ReadFrameMetrics();
    } else
        FState = stSkinned;

    if (FForm)
        FForm->SetColor(skin.Model().Colours.ButtonFace);
    SetWindowSubclass(FHandle, this, [this](HWND w, UINT m, WPARAM wp, LPARAM lp, const WNDPROC& next) {
        return WindowProc(w, m, wp, lp, next);
    });
    // RDW_FRAME makes the window repaint its non-client area, so the frame appears in its new look
    // straight away.
    RedrawWindow(FHandle, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

// An owned window keeps its caption but loses the system menu and boxes, while an unowned window
// with a full caption loses the caption. The flags record what was removed so that RestoreCaption
// puts back exactly that.
void TWinSkinForm::RemoveCaption() {
    DWORD style = DWORD(GetWindowLong(FHandle, GWL_STYLE));
    if (GetWindow(FHandle, GW_OWNER)) {
        FRemovedBoxes = true;
        style &= ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    } else if ((style & WS_CAPTION) == WS_CAPTION) {
        FHadCaption = true;
        style &= ~WS_CAPTION;
    }
    // The style is written only when something changed, so repeated calls from WM_GETMINMAXINFO
    // leave an unchanged style alone.
    if (style != DWORD(GetWindowLong(FHandle, GWL_STYLE)))
        SetWindowLong(FHandle, GWL_STYLE, LONG_PTR(style));
}

void TWinSkinForm::RestoreCaption() {
    DWORD style = DWORD(GetWindowLong(FHandle, GWL_STYLE));
    // The boxes come back only as the window had them when it was attached.
    if (FRemovedBoxes)
        style |= (FHadSysMenu ? WS_SYSMENU : 0) | (FHadMinBox ? WS_MINIMIZEBOX : 0) | (FHadMaxBox ? WS_MAXIMIZEBOX : 0);
    if (FHadCaption)
        style |= WS_CAPTION;
    FRemovedBoxes = FHadCaption = false;
    if (style != DWORD(GetWindowLong(FHandle, GWL_STYLE)))
        SetWindowLong(FHandle, GWL_STYLE, LONG_PTR(style));
}

void TWinSkinForm::ReadFrameMetrics() {
    // FHot and FPressed can point into FButtons, which is rebuilt below, so they are cleared
    // first.
    FButtons.clear();
    FHot = FPressed = nullptr;
    if (FFrameKind == fkNone) {
        FLeft = FTop = FRight = FBottom = 0;
        return;
    }
    const TSkinModel& m = FSkin->Model();
    // Border thickness is one frame of each border image. Side images stack their frames across
    // and top and bottom images stack them down, so a left image 8 wide with 2 frames gives FLeft
    // 4. A FrameCount below 1 counts as 1.
    auto across = [](const TDataSkinBorder& b) { return b.Image.Width() / std::max(1, b.FrameCount); };
    auto down = [](const TDataSkinBorder& b) { return b.Image.Height() / std::max(1, b.FrameCount); };
    FLeft = across(m.Left);
    FRight = across(m.Right);
    FTop = down(m.Top);
    FBottom = down(m.Bottom);
    FMenuHeight = FMenuBar ? GetSystemMetrics(SM_CYMENU) : 0;
    for (const TDataSkinSysButton& data : m.SysButtons)
        FButtons.push_back(std::make_unique<TWinSysButton>(data, &FSmallIcon));
}

void TWinSkinForm::ReadWindowState() {
    WINDOWPLACEMENT placement;
    GetWindowPlacement(FHandle, placement);
    FWindowState = placement.showCmd == SW_SHOWMINIMIZED   ? wsMinimized
                   : placement.showCmd == SW_SHOWMAXIMIZED ? wsMaximized
                                                           : wsNormal;
}

void TWinSkinForm::Detach() {
    if (!FAttached)
        return;
    FAttached = false;
    // The hover timer and both subclasses are removed before anything else is undone.
    KillTimer(FHandle, HoverTimer);
    RemoveWindowSubclass(FHandle, this);
    if (FFormHooked)
        RemoveWindowSubclass(FHandle, &FFormHooked);
    FFormHooked = false;
    FHot = FPressed = nullptr;
    FMenuBar.reset(); // the window gets its menu back
    // The loop walks a copy, so FControls may change while the controls are freed.
    for (TSkinControl* control : std::vector<TSkinControl*>(FControls))
        control->Free();
    for (TSkinControl* control : FControls)
        control->ForgetWindow(); // one without an owner to free it
    FControls.clear();
    // On a destroyed or dying window only the bookkeeping is undone, and styles, region and size
    // are left as they are.
    if (!IsWindow(FHandle) || FState == stDestroying || FState == stDead)
        return;
    if (FForm) {
        FForm->SetColor(toolkit::clBtnFace);
        DrawContextMenus(false);
    }
    RECT client;
    GetClientRect(FHandle, client);
    RestoreCaption();
    SetWindowRgn(FHandle, std::nullopt, false);
    // The client area keeps its size: the window takes the system frame back around it.
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT window, systemClient;
    GetWindowRect(FHandle, window);
    GetClientRect(FHandle, systemClient);
    // The new size is the system frame around the saved client. For example, a skinned 310x220
    // window with a 300x200 client whose system client becomes 294x178 is resized to 310-294+300
    // by 220-178+200, which is 316x242.
    SetWindowPos(FHandle, nullptr, 0, 0, window.Width() - systemClient.Width() + client.Width(),
                 window.Height() - systemClient.Height() + client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(FHandle, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // stNew makes the next attach and SkinControls go through fitting again.
    FState = stNew;
}

void TWinSkinForm::AddControl(TSkinControl& control) {
    // Adding the same control twice still leaves a single entry.
    if (std::find(FControls.begin(), FControls.end(), &control) == FControls.end())
        FControls.push_back(&control);
}

void TWinSkinForm::RemoveControl(TSkinControl& control) {
    std::erase(FControls, &control);
    // HotControl is cleared as well, so it does not keep pointing at the removed control.
    if (HotControl == &control)
        HotControl = nullptr;
}

void TWinSkinForm::PurgeDeadControls() {
    // Dead controls are collected first and freed afterwards, so the walk over FControls finishes
    // before any control is freed.
    std::vector<TSkinControl*> dead;
    for (TSkinControl* c : FControls)
        if (c->AttachState() == TSkinControl::asDead)
            dead.push_back(c);
    for (TSkinControl* c : dead)
        c->Free();
}

void TWinSkinForm::SkinControls() {
    // With a form, children are found through its components; otherwise the child windows are
    // walked. Only the first call after attach, in stNew, goes on to fit, start the hover timer
    // and paint.
    if (FForm)
        ClassifyComponents(*this, *FForm);
    else
        for (HWND child = GetWindow(FHandle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            ClassifyChildWindow(*this, child);
    if (FState != stNew)
        return;
    if (FFrameSkinning && FWindowState != wsMinimized && FFrameKind != fkNone) {
        // In stFitting, FrameMessage already answers WM_NCCALCSIZE, so Fit's frame change reserves
        // the skin borders. PaintFrame may draw in this state too.
        FState = stFitting;
        Fit();
        UpdateRegion();
    }
    FState = stSkinned;
    SetTimer(FHandle, HoverTimer, 250, [this](HWND, UINT, UINT_PTR, DWORD) { HoverTick(); });
    RepaintFrame();
}

void TWinSkinForm::Fit() {
    // The size is the saved client plus borders and menu bar. For example, a 400x300 client with
    // borders 4, 4, 30 and 4 and a 19-pixel menu gives 408x353.
    int width = FClientSize.cx + FLeft + FRight;
    const int height = FClientSize.cy + FTop + FBottom + FMenuHeight;
    if (FMessageBox) {
        // The caption must fit between the text shift and the right clip: the box widens and its
        // children move right by half of what it gained.
        HDC dc = GetWindowDC(FHandle);
        dc->SelectObject(Font(SystemFrame::CaptionFont()));
        // The caption is measured in the system caption font, including the leading space that
        // CaptionText adds.
        const int text = GetTextExtentPoint32(*dc, CaptionText()).cx;
        ReleaseDC(FHandle, dc);
        const RECT& shifts = FSkin->Model().Title.Margins;
        const int needed = shifts.left + text + shifts.right;
        if (needed > width) {
            // For example, needing 260 against a width of 200 moves every child 30 pixels right.
            const int half = (needed - width) / 2;
            for (HWND child = GetWindow(FHandle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                RECT r;
                GetWindowRect(child, r);
                POINT at{r.left, r.top};
                ScreenToClient(FHandle, at);
                MoveWindow(child, at.x + half, at.y, r.Width(), r.Height(), true);
            }
            width = needed;
            // FClientSize follows the wider box, so a later Fit keeps that width.
            FClientSize.cx = width - FLeft - FRight;
        }
    }
    // SWP_FRAMECHANGED makes the window ask WM_NCCALCSIZE again, where the skin borders are taken
    // off this size.
    SetWindowPos(FHandle, nullptr, 0, 0, width, height, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT TWinSkinForm::ClientInFrame() const {
    // The client rectangle in window coordinates lies inside the borders and below the menu bar.
    SIZE size = WindowSize(FHandle);
    return {FLeft, FTop + FMenuHeight, size.cx - FRight, size.cy - FBottom};
}

bool TWinSkinForm::ButtonShown(const TDataSkinSysButton& data) const {
    const bool maximized = FWindowState == wsMaximized;
    const bool dialog = FFrameKind == fkDialog;
    // The second code uses the same table without the system-menu condition. There, 0 always holds
    // and 200 or above never does. Any code missing from the table, for example 5, fails as either
    // code.
    auto holds = [&](int value, bool first) {
        switch (value) {
        case 0:
            // As the first code, 0 hides a close button (action 0) on a window that had no system
            // menu.
            return !first || data.Action != 0 || FHadSysMenu;
        case 1:
            return maximized;
        case 2:
            return !maximized;
        case 3:
            return FActive;
        case 4:
            return !FActive;
        case 6:
            return FHadMaxBox && (!first || FHadSysMenu);
        case 7:
            return !FHadMaxBox;
        case 8:
            return FHadMinBox && (!first || FHadSysMenu);
        case 9:
            return !FHadMinBox;
        case 200:
            return first && dialog && !FMessageBox;
        default:
            return first && value > 200 && value <= 2000;
        }
    };
    if (!holds(data.Visibility, true) || !holds(data.Visibility1, false))
        return false;
    // Actions 1 and 2, maximise and minimise, need the matching box the window had.
    if (data.Action == 1 && !FHadMaxBox)
        return false;
    if (data.Action == 2 && !FHadMinBox)
        return false;
    // Actions 3, 11 and 12 open the window menu, which a dialog frame never shows as a button.
    const bool menuAction = data.Action == 3 || data.Action == 11 || data.Action == 12;
    return !(menuAction && dialog);
}

// Align 1 measures Xcoord back from the right window edge. Aligns 2 and 8 put the button left of
// the caption box, 3 and 9 put it right of it, and any other value uses Xcoord from the left.
// Ycoord is always from the window top: with window width 500, Xcoord 40 and align 1, the button
// starts at 460.
void TWinSkinForm::LayoutTitleButtons(SIZE window, const RECT& text) {
    for (auto& button : FButtons) {
        const TDataSkinSysButton& d = button->Data();
        // Visibility is worked out again on each layout, so it follows the current state and
        // activation.
        button->Visible = ButtonShown(d);
        const SIZE size = button->Size();
        int x = d.Xcoord;
        switch (d.Align) {
        case 1:
            x = window.cx - d.Xcoord;
            break;
        case 2:
        case 8:
            x = text.left - size.cx - d.Xcoord;
            break;
        case 3:
        case 9:
            x = text.right + d.Xcoord;
            break;
        default:
            break;
        }
        button->Rect = {x, d.Ycoord, x + size.cx, d.Ycoord + size.cy};
    }
}

// The caption box is the text width plus the background's left and right margins. It is placed at
// the left shift, centred for alignment 1, or against the right clip for alignment 2 or a
// right-to-left window. For example, text 100, margins 10 and 10, window 500, right clip 60 and
// alignment 2 give left 500-60-120 = 320.
RECT TWinSkinForm::CaptionRect(DC& dc, SIZE window) {
    const TDataSkinTitle& title = FSkin->Model().Title;
    const base::AnsiString text = CaptionText();
    const SIZE extent = GetTextExtentPoint32(dc, text);
    const int width = extent.cx + title.TXTBackleft + title.TXTBackRight;
    const int shift = title.Margins.left, shiftVert = title.Margins.top, rightClip = title.Margins.right;
    const bool rightToLeft = (GetWindowLong(FHandle, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
    int left = shift;
    if (rightToLeft || title.TextAlignment == 2)
        left = window.cx - rightClip - width;
    else if (title.TextAlignment == 1)
        left = (window.cx - width) / 2;
    if (FFrameKind == fkDialog && title.TextAlignment == 0)
        left -= 16; // no icon on a dialog frame
    // The box is centred in the top border and nudged down by half the vertical shift.
    const int top = (FTop - extent.cy) / 2 + shiftVert / 2;
    RECT r{left, top, left + width, top + extent.cy};
    int clip = window.cx - rightClip;
    // For popups, the box also stops 5 pixels before the leftmost visible right-aligned button
    // when that button sits more than 5 pixels in. The rectangles used are those set by the
    // previous layout.
    if (GetWindowLong(FHandle, GWL_STYLE) & WS_POPUP) {
        int edge = 0;
        for (auto& b : FButtons)
            if (b->Data().Align == 1 && b->Visible)
                edge = std::max(edge, b->Rect.left);
        if (edge > 5)
            clip = edge - 5;
    }
    // Only the right edge is clipped. DrawCaption ends a longer caption with an ellipsis.
    r.right = std::min(r.right, clip);
    return r;
}

base::AnsiString TWinSkinForm::CaptionText() const {
    base::AnsiString text(1, ' '); // the caption starts one space in
    text += GetWindowText(FHandle);
    return text;
}

void TWinSkinForm::DrawCaption(DC& dc, const RECT& textRect) {
    const TSkinModel& m = FSkin->Model();
    const TDataSkinTitle& title = m.Title;
    // The title background uses frame 1 when active and frame 2 when inactive. Its end margins are
    // TXTBackleft and TXTBackRight, and the text is then kept inside those margins.
    if (!title.Image.Empty())
        DrawSkinBar(dc, textRect, title.Image, true, true, 2, FActive ? 1 : 2,
                    RECT{title.TXTBackleft, 0, title.TXTBackRight, 0});
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(toolkit::ColorToRGB(FActive ? m.Colours.TitleTextActive : m.Colours.TitleTextNoActive));
    RECT inner{textRect.left + title.TXTBackleft, textRect.top, textRect.right - title.TXTBackRight, textRect.bottom};
    const bool rightToLeft = (GetWindowLong(FHandle, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
    DrawText(dc, CaptionText(), inner,
             DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | (rightToLeft ? DT_RIGHT : DT_LEFT));
}

// Builds the whole top border as one bitmap. The background is the current window pixels when
// painting, or the transparent key colour when UpdateRegion needs the shape. The top image goes
// between the sides, followed by the caption and the buttons.
Bitmap TWinSkinForm::TitleStrip(DC* screen, SIZE window) {
    Bitmap strip(window.cx, FTop);
    if (strip.Empty())
        return strip;
    DC dc(strip);
    if (screen)
        BitBlt(dc, 0, 0, window.cx, FTop, *screen, 0, 0, SRCCOPY);
    else
        strip.Fill(SkinTransparent);
    const TDataSkinBorder& top = FSkin->Model().Top;
    if (!top.Image.Empty())
        DrawSkinImage(dc, {FLeft, 0, window.cx - FRight, FTop}, top.Image, true, top.Tile != 1, top.Trans == 1,
                      top.FrameCount, Frame(top, FActive), top.Margins);
    dc.SelectObject(Font(SystemFrame::CaptionFont()));
    RECT text = CaptionRect(dc, window);
    // Button rectangles used for hit testing come from this layout, so they always follow the last
    // painted or shaped strip.
    LayoutTitleButtons(window, text);
    DrawCaption(dc, text);
    for (auto& button : FButtons)
        button->Draw(dc, FActive);
    return strip;
}

void TWinSkinForm::PaintFrame(DC& dc) {
    // Painting happens only in states where the skin frame is in place, never for a frameless
    // window, and not while the form handles CM_MENUCHANGED.
    if ((FState != stSkinned && FState != stRefreshing && FState != stFitting) || FFrameKind == fkNone ||
        FPaintSuspended)
        return;
    try {
        const SIZE size = WindowSize(FHandle);
        const TSkinModel& m = FSkin->Model();
        // The sides span the full height and are drawn first. The title strip then copies the
        // window pixels, sides included, as its background, so the top corners keep the side
        // images.
        Bitmap left = BorderBitmap(m.Left, {FLeft, size.cy}, false, FActive);
        Bitmap right = BorderBitmap(m.Right, {FRight, size.cy}, false, FActive);
        Bitmap bottom = BorderBitmap(m.Bottom, {size.cx - FLeft - FRight, FBottom}, true, FActive);
        CopyBitmap(dc, 0, 0, left);
        CopyBitmap(dc, size.cx - FRight, 0, right);
        CopyBitmap(dc, FLeft, size.cy - FBottom, bottom);
        Bitmap strip = TitleStrip(&dc, size);
        CopyBitmap(dc, 0, 0, strip);
        if (FMenuBar)
            FMenuBar->Paint(dc, {FLeft, FTop, size.cx - FRight, FTop + FMenuHeight}, FActive);
    } catch (...) {
        // A frame that cannot be drawn is left as it is for this message; painting goes on.
    }
}

void TWinSkinForm::UpdateRegion() {
    // A frameless window is cut to its client rectangle as GetClientRect gives it.
    if (FFrameKind == fkNone) {
        RECT client;
        GetClientRect(FHandle, client);
        SetWindowRgn(FHandle, Region(client), true);
        return;
    }
    const SIZE size = WindowSize(FHandle);
    // Outside a refresh, the shape is rebuilt only when the size or frame kind changed, so
    // repeated WM_SIZE messages at one size cost one build.
    if (FState != stRefreshing && FRegionSize && FRegionSize->cx == size.cx && FRegionSize->cy == size.cy &&
        FRegionKind == FFrameKind)
        return;
    FRegionSize = size;
    FRegionKind = FFrameKind;
    ++FRegionBuilds;
    const TSkinModel& m = FSkin->Model();
    // With no transparent border the shape is the full window rectangle.
    if (m.Left.Trans != 1 && m.Right.Trans != 1 && m.Top.Trans != 1 && m.Bottom.Trans != 1) {
        SetWindowRgn(FHandle, Region(RECT{0, 0, size.cx, size.cy}), true);
        return;
    }
    const COLORREF tolerance = RGB(1, 1, 1);
    Region shape(RECT{FLeft, FTop, size.cx - FRight, size.cy - FBottom});
    auto add = [&](const Region& part) { shape = Region::Combine(shape, part, RGN_OR); };
    // A border without Trans 1 adds its whole area. A transparent one adds the region that
    // BitmapToRegion builds from its active-frame bitmap against SkinTransparent.
    auto side = [&](const TDataSkinBorder& border, RECT area, bool vertical) {
        if (border.Trans != 1) {
            add(Region(area));
            return;
        }
        Bitmap bitmap = BorderBitmap(border, {area.Width(), area.Height()}, vertical, true);
        add(BitmapToRegion(bitmap, area.left, area.top, tolerance, SkinTransparent));
    };
    side(m.Left, {0, 0, FLeft, size.cy}, false);
    side(m.Right, {size.cx - FRight, 0, size.cx, size.cy}, false);
    // A bottom border under 2 pixels is always solid.
    if (FBottom < 2)
        add(Region(RECT{FLeft, size.cy - FBottom, size.cx - FRight, size.cy}));
    else
        side(m.Bottom, {FLeft, size.cy - FBottom, size.cx - FRight, size.cy}, true);
    // The top's shape is taken from the full title strip, caption and buttons included, but only
    // between the sides.
    if (FTop > 1 && m.Top.Trans == 1) {
        Bitmap strip = TitleStrip(nullptr, size);
        Region top = BitmapToRegion(strip, 0, 0, tolerance, SkinTransparent);
        // The sides' own shape decides over their columns.
        add(Region::Combine(top, Region(RECT{FLeft, 0, size.cx - FRight, FTop}), RGN_AND));
    } else
        add(Region(RECT{FLeft, 0, size.cx - FRight, FTop}));
    SetWindowRgn(FHandle, shape, true);
}

void TWinSkinForm::RepaintFrame() {
    if (!IsWindow(FHandle))
        return;
    // Painting goes through the window DC, because the frame lies outside the client area.
    HDC dc = GetWindowDC(FHandle);
    PaintFrame(*dc);
    ReleaseDC(FHandle, dc);
}

// Converts a screen point to window-relative frame coordinates. For example, with the client
// origin at screen (100,150), FLeft 4, FTop 30 and a 19-pixel menu, screen (110,120) becomes
// client (10,-30) and frame (14,19). A minimised window has the system caption, so no shift is
// applied.
POINT TWinSkinForm::ToFrame(LPARAM screenPoint) const {
    POINT p{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    ScreenToClient(FHandle, p);
    if (FWindowState != wsMinimized) {
        p.x += FLeft;
        p.y += FTop + FMenuHeight;
    }
    return p;
}

TWinSysButton* TWinSkinForm::ButtonAt(POINT frame) {
    for (auto& button : FButtons)
        if (button->Visible && button->Data().Action >= 0 && PtInRect(button->Rect, frame))
            return button.get();
    return nullptr;
}

TNCObject* TWinSkinForm::ObjectAt(POINT frame) {
    // A title button takes precedence over a menu-bar item at the same point.
    if (TWinSysButton* button = ButtonAt(frame))
        return button;
    return FMenuBar ? FMenuBar->ItemAt(frame) : nullptr;
}

void TWinSkinForm::OpenMenuItem(TMenuBtn& item) {
    // The item is shown pressed for as long as FMenuBar->Open runs and released after it returns.
    SetHot(nullptr);
    item.Press();
    RepaintFrame();
    FMenuBar->Open(item);
    item.Release();
    RepaintFrame();
}

// Alt alone, or Alt with the letter of a menu-bar item, would start the window system's keyboard
// menu, which the skinned bar does not have; space and "-" still open the window menus.
bool TWinSkinForm::KeyMenuSwallowed(LPARAM key) const {
    // With a menu already open or the mouse captured, the key is left to the system.
    if (FManager.MenuOpen || GetCapture() || key == ' ' || key == '-')
        return false;
    return key == 0 || (FMenuBar && FMenuBar->ItemWithAccelerator(char(key)));
}

void TWinSkinForm::SetHot(TNCObject* button) {
    if (button == FHot)
        return;
    TNCObject* previous = FHot;
    FHot = button;
    // An object that is FPressed gets no Enter or Leave, so it keeps its pressed look while
    // hovered or left.
    if (previous && previous != FPressed)
        previous->Leave();
    if (button && button != FPressed)
        button->Enter();
    RepaintFrame();
}

void TWinSkinForm::HoverTick() {
    // Clears the hot object once the cursor is no longer over it, because moving off the frame
    // sends no further non-client mouse message.
    if (!FHot)
        return;
    POINT cursor;
    GetCursorPos(cursor);
    if (!PtInRect(FHot->Rect, ToFrame(PointToLParam(cursor))))
        SetHot(nullptr);
}

// Actions 0, 1/22, 2/23 and 3/11/12 close, maximise or restore, minimise or restore, and open the
// window menu one pixel right of and below the click. Any other action is posted to the window as
// SKN_TITLEBUTTON with the action in wParam.
void TWinSkinForm::RunAction(int action, POINT screen) {
    switch (action) {
    case 0:
        KillTimer(FHandle, HoverTimer);
        PostMessage(FHandle, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case 1:
    case 22:
        PostMessage(FHandle, WM_SYSCOMMAND, FWindowState == wsNormal ? SC_MAXIMIZE : SC_RESTORE, 0);
        break;
    case 2:
    case 23:
        PostMessage(FHandle, WM_SYSCOMMAND, FWindowState == wsMinimized ? SC_RESTORE : SC_MINIMIZE, 0);
        break;
    case 3:
    case 11:
    case 12:
        ShowWindowMenu({screen.x + 1, screen.y + 1});
        break;
    default:
        PostMessage(FHandle, SKN_TITLEBUTTON, WPARAM(action), 0);
        break;
    }
}

void TWinSkinForm::ShowWindowMenu(POINT screen) {
    const DWORD now = GetTickCount();
    // A second request as quick as a double click closes the window, as a double click on the
    // window-menu icon does.
    if (FPressed && FMenuShownOnce && now - FLastMenuTime <= GetDoubleClickTime()) {
        PostMessage(FHandle, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    // MenuKind 2 marks a window menu, as WM_INITMENUPOPUP also sets it.
    FManager.MenuKind = 2;
    FLastMenuTime = now;
    FMenuShownOnce = true;
    // The skin's own window menu is used when the skin covers the system menu. Otherwise the
    // system menu is shown, with its items greyed to match the window state and the boxes the
    // window had.
    if (FSkin->SkinControls.Contains(TSkinControlType::xcSystemMenu)) {
        FWindowMenu->EnableFor(FWindowState == wsMaximized, FWindowState == wsMinimized);
        FWindowMenu->Popup(FHandle, screen);
        // The time is taken again after the menu call returns, so the double-click interval counts
        // from then.
        FLastMenuTime = GetTickCount();
        return;
    }
    HMENU menu = GetSystemMenu(FHandle, false);
    EnableMenuItem(menu, SC_RESTORE, FWindowState != wsNormal ? 0 : MF_GRAYED);
    EnableMenuItem(menu, SC_MAXIMIZE, FWindowState != wsMaximized && FHadMaxBox ? 0 : MF_GRAYED);
    EnableMenuItem(menu, SC_MINIMIZE, FWindowState != wsMinimized && FHadMinBox ? 0 : MF_GRAYED);
    ShowSystemMenu(FHandle, screen);
    FLastMenuTime = GetTickCount();
}

LRESULT TWinSkinForm::FormHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const WNDPROC& next) {
    switch (message) {
    case WM_SETTEXT: {
        LRESULT result = next(window, message, wParam, lParam);
        // A frame change after the caption changes makes the window recalculate and redraw its
        // frame, so the new caption is painted.
        SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return result;
    }
    case SKN_REFRESH:
        Refresh();
        return 0;
    case toolkit::CM_DIALOGCHAR: {
        // Alt with a letter opens the matching menu-bar item. Anything else goes on to the form.
        TMenuBtn* item =
            (FMenuBar && (lParam & KD_ALTDOWN)) ? FMenuBar->ItemWithAccelerator(char(wParam)) : nullptr;
        if (!item)
            return next(window, message, wParam, lParam);
        OpenMenuItem(*item);
        return 1;
    }
    case toolkit::CM_MENUCHANGED: {
        // Painting is held off while the form rebuilds its menu. The skinned bar is then rebuilt
        // from it if the skin asks for menu updates.
        FPaintSuspended = true;
        LRESULT result = next(window, message, wParam, lParam);
        FPaintSuspended = false;
        if (FMenuBar && FSkin->MenuUpdate) {
            FMenuBar->Rebuild();
            RepaintFrame();
        }
        return result;
    }
    default:
        return next(window, message, wParam, lParam);
    }
}

// Puts the skin on the form again: colours, controls, the frame fitted around the same client
// area, and a one-pixel nudge of the height so that everything inside lays itself out anew.
void TWinSkinForm::Refresh() {
    // Only a skinned form refreshes. stRefreshing makes UpdateRegion rebuild even at an unchanged
    // size, and the focus is put back afterwards.
    if (FState != stSkinned)
        return;
    HWND focus = GetFocus();
    FState = stRefreshing;
    const TColor face = FSkin->Model().Colours.ButtonFace;
    FForm->SetColor(face);
    for (const auto& component : FForm->Components())
        if (auto* child = dynamic_cast<toolkit::TForm*>(component.get()))
            child->SetColor(face);
    for (TSkinControl* control : std::vector<TSkinControl*>(FControls))
        control->Refresh();
    RECT client;
    GetClientRect(FHandle, client);
    FClientSize = {client.Width(), client.Height()};
    ReadFrameMetrics();
    // Only a normal, frame-skinned window with a frame is refitted and reshaped.
    if (FFrameSkinning && FWindowState == wsNormal && FFrameKind != fkNone) {
        Fit();
        UpdateRegion();
        const SIZE size = WindowSize(FHandle);
        // The height goes up by one and then back, so the window ends at its fitted size.
        for (int height : {size.cy + 1, size.cy})
            SetWindowPos(FHandle, nullptr, 0, 0, size.cx, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    FState = stSkinned;
    if (focus && IsWindow(focus))
        SetFocus(focus);
    RepaintFrame();
}

LRESULT TWinSkinForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const WNDPROC& next) {
    switch (message) {
    case SKN_QUERY:
        // Any window this class has subclassed answers SKN_QUERY with 1.
        return 1;
    case SKN_SKINCONTROLS:
        SkinControls();
        return 0;
    case WM_NCDESTROY: {
        // The hooks, timer, hot state and menu bar are dropped before the default handler runs.
        // stDead then tells the destructor and Detach that the window is gone.
        FState = stDestroying;
        KillTimer(FHandle, HoverTimer);
        RemoveWindowSubclass(FHandle, this);
        RemoveWindowSubclass(FHandle, &FFormHooked);
        FFormHooked = false;
        FHot = FPressed = nullptr;
        FMenuBar.reset();
        LRESULT result = next(window, message, wParam, lParam);
        FState = stDead;
        return result;
    }
    case WM_ERASEBKGND: {
        LRESULT result = next(window, message, wParam, lParam);
        // With a toolkit form the default result stands. A plain window's client is filled with
        // the face brush.
        if (FForm)
            return result;
        RECT client;
        GetClientRect(FHandle, client);
        FillRect(*WParamToHdc(wParam), client, FSkin->Model().FaceBrush);
        return 1;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
        LRESULT result = next(window, message, wParam, lParam);
        if (FForm)
            return result;
        WParamToHdc(wParam)->SetBkMode(TRANSPARENT);
        // Static controls get the face brush and a transparent text background. Buttons keep the
        // default brush with a transparent background.
        return message == WM_CTLCOLORSTATIC ? reinterpret_cast<LRESULT>(&FSkin->Model().FaceBrush) : result;
    }
    case WM_INITMENUPOPUP: {
        const auto menu = reinterpret_cast<HMENU>(wParam);
        // Records which menu is showing, so that WM_MEASUREITEM and WM_DRAWITEM can recognise its
        // items, and whether it is a window menu (2) or another menu (1).
        const bool windowMenu =
            (FWindowMenu && menu == FWindowMenu->Handle()) || menu == GetSystemMenu(FHandle, false);
        FManager.MenuKind = windowMenu ? 2 : 1;
        FShownMenu = menu;
        return next(window, message, wParam, lParam);
    }
    default:
        break;
    }
    // Frame messages are handled only for frame-skinned windows that are not child windows.
    if (!FFrameSkinning || (GetWindowLong(FHandle, GWL_STYLE) & WS_CHILD))
        return next(window, message, wParam, lParam);
    bool handled = false;
    LRESULT result = FrameMessage(message, wParam, lParam, next, handled);
    return handled ? result : next(window, message, wParam, lParam);
}

LRESULT TWinSkinForm::FrameMessage(UINT message, WPARAM wParam, LPARAM lParam, const WNDPROC& next,
                                   bool& handled) {
    // Works in three stages: messages that keep the state right are always handled, nothing more
    // is done while new or minimised, and then come the frame, hit-test and mouse messages. With
    // handled false, the caller passes the message on to next unchanged.
    handled = true;
    // Messages that keep the state right whatever it is.
    switch (message) {
    case WM_SIZE: {
        LRESULT result = next(FHandle, message, wParam, lParam);
        // WM_SIZE's wParam gives the state directly. The region is rebuilt unless the window is
        // minimised or still new.
        FWindowState = wParam == SIZE_MINIMIZED ? wsMinimized : wParam == SIZE_MAXIMIZED ? wsMaximized : wsNormal;
        if (FWindowState != wsMinimized && FState != stNew)
            UpdateRegion();
        return result;
    }
    case WM_WINDOWPOSCHANGED:
        ReadWindowState();
        return next(FHandle, message, wParam, lParam);
    case WM_GETMINMAXINFO: {
        LRESULT result = next(FHandle, message, wParam, lParam);
        ReadWindowState();
        // A minimised window shows the system's caption; any other wears the skin's.
        if (FWindowState == wsMinimized)
            RestoreCaption();
        else
            RemoveCaption();
        // A sizable window may be dragged as large as a maximised top-level window.
        if (FFrameKind == fkSizable)
            LParamToPtr<MINMAXINFO>(lParam)->ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXIMIZED),
                                                               GetSystemMetrics(SM_CYMAXIMIZED)};
        return result;
    }
    case WM_ACTIVATE:
        FActive = LOWORD(wParam) != WA_INACTIVE;
        return next(FHandle, message, wParam, lParam);
    case WM_SETTEXT: {
        if (FFormHooked)
            break; // the form's own hook redraws the frame
        LRESULT result = next(FHandle, message, wParam, lParam);
        RepaintFrame();
        return result;
    }
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_KEYMENU:
            if (KeyMenuSwallowed(lParam))
                return 0;
            break;
        case SC_MINIMIZE:
            FWindowState = wsMinimized;
            break;
        case SC_MAXIMIZE:
            FWindowState = wsMaximized;
            break;
        case SC_RESTORE:
            FWindowState = wsNormal;
            break;
        default:
            break;
        }
        return next(FHandle, message, wParam, lParam);
    case WM_COMMAND:
        // A WM_COMMAND that carries one of these window command ids is posted on as WM_SYSCOMMAND.
        switch (wParam & 0xFFF0) {
        case SC_SIZE:
        case SC_MOVE:
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
        case SC_CLOSE:
        case SC_RESTORE:
            PostMessage(FHandle, WM_SYSCOMMAND, wParam, lParam);
            return 0;
        default:
            break;
        }
        break;
    default:
        break;
    }
    // A restore or maximise reaches the frame's size before any WM_SIZE tells of it.
    if (message == WM_NCCALCSIZE || message == WM_WINDOWPOSCHANGING)
        ReadWindowState();
    // Until the window is fitted, or while it is minimised, the system handles everything below as
    // usual.
    if (FState == stNew || FWindowState == wsMinimized) {
        handled = false;
        return 0;
    }
    switch (message) {
    case WM_NCCALCSIZE: {
        if (!wParam || FFrameKind == fkNone) {
            handled = false;
            return 0;
        }
        auto* params = LParamToPtr<NCCALCSIZE_PARAMS>(lParam);
        const RECT proposed = params->rgrc[0];
        next(FHandle, message, wParam, lParam);
        // The default handler runs first. The client is then set to the proposed window rectangle
        // less the skin borders and menu height, and WVR_REDRAW asks for the whole window to be
        // redrawn.
        params->rgrc[0] = {proposed.left + FLeft, proposed.top + FTop + FMenuHeight, proposed.right - FRight,
                           proposed.bottom - FBottom};
        return WVR_REDRAW;
    }
    case WM_NCHITTEST: {
        LRESULT hit = next(FHandle, message, wParam, lParam);
        // Sizing edges, the client and anything else the system found are kept. Caption and
        // nowhere are resolved against the skin: the top 3 pixels keep the system answer, the menu
        // band gives HTMENU, and the rest is caption.
        if (hit != HTNOWHERE && hit != HTCAPTION)
            return hit;
        POINT p = ToFrame(lParam);
        if (p.y <= 3)
            return hit;
        if (FMenuHeight > 0 && p.y > FTop && p.y <= FTop + FMenuHeight)
            return HTMENU;
        return HTCAPTION;
    }
    case WM_NCPAINT:
    case SKN_REPAINT:
        if (FFrameKind == fkNone) {
            handled = false;
            return 0;
        }
        RepaintFrame();
        return 0;
    case WM_NCACTIVATE:
        FActive = wParam != 0;
        // The hover timer runs only while the window is active, because only an active frame makes
        // objects hot.
        if (FActive)
            SetTimer(FHandle, HoverTimer, 250, [this](HWND, UINT, UINT_PTR, DWORD) { HoverTick(); });
        else
            KillTimer(FHandle, HoverTimer);
        RepaintFrame();
        // The default handler is not called, so the system does not draw its own caption over the
        // skin.
        return 1;
    case WM_NCMOUSEMOVE:
        if (FActive)
            if (TNCObject* object = ObjectAt(ToFrame(lParam))) {
                SetHot(object);
                return 0;
            }
        SetHot(nullptr);
        handled = false;
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // The button is pressed here, and its action waits for WM_NCLBUTTONUP.
        if (TWinSysButton* button = ButtonAt(ToFrame(lParam))) {
            if (!FActive)
                SetForegroundWindow(FHandle);
            FPressed = button;
            button->Press();
            RepaintFrame();
            return 0;
        }
        if (TMenuBtn* item = FMenuBar ? FMenuBar->ItemAt(ToFrame(lParam)) : nullptr) {
            if (!FActive)
                SetForegroundWindow(FHandle);
            OpenMenuItem(*item);
            return 0;
        }
        // A caption double click restores a maximised window and maximises a normal one, but only
        // if it had a maximise box.
        if (message == WM_NCLBUTTONDBLCLK) {
            if (wParam == HTCAPTION) {
                if (FWindowState != wsNormal)
                    PostMessage(FHandle, WM_SYSCOMMAND, SC_RESTORE, 0);
                else if (FHadMaxBox)
                    PostMessage(FHandle, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
            }
            return 0;
        }
        if (wParam == HTCAPTION && FWindowState == wsMaximized && FActive)
            return next(FHandle, message, HTMENU, lParam);
        handled = false;
        return 0;
    case WM_NCLBUTTONUP:
        if (TWinSysButton* pressed = FPressed) {
            // The release runs the action only if it falls over the same button, but the button is
            // released either way.
            const bool inside = ButtonAt(ToFrame(lParam)) == pressed;
            pressed->Release();
            if (FHot == pressed)
                FHot = nullptr; // the next move over it makes it hot again
            RepaintFrame();
            if (inside)
                RunAction(pressed->Data().Action, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            FPressed = nullptr;
            return 0;
        }
        handled = false;
        return 0;
    case WM_NCRBUTTONDOWN:
        if (wParam == HTCAPTION) {
            ShowWindowMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        handled = false;
        return 0;
    case WM_NCRBUTTONUP:
        // The window menu opened on the press already.
        return wParam == HTCAPTION ? 0 : next(FHandle, message, wParam, lParam);
    case WM_MEASUREITEM: {
        auto& measure = *LParamToPtr<MEASUREITEMSTRUCT>(lParam);
        // The skin's window menu is tried first, then the menu bar, then any item of the menu last
        // shown. Everything else goes on to the default handler.
        if (FWindowMenu->Measure(FSkin->Model(), FSkin->MenuGlyphs(), measure) ||
            (FMenuBar && FMenuBar->Measure(measure)))
            return 1;
        // GetMenuState gives -1 for an id that is not in FShownMenu, so only that menu's items are
        // measured here.
        if (measure.CtlType == ODT_MENU && GetMenuState(FShownMenu, measure.itemID, MF_BYCOMMAND) != UINT(-1)) {
            MeasureSkinMenuItem(FSkin->Model(), FShownMenu, measure);
            return 1;
        }
        handled = false;
        return 0;
    }
    case WM_DRAWITEM: {
        const auto& draw = *LParamToPtr<DRAWITEMSTRUCT>(lParam);
        if (FWindowMenu->Draw(FSkin->Model(), FSkin->MenuGlyphs(), draw) ||
            (FMenuBar && FMenuBar->Draw(draw)))
            return 1;
        // Only items of the menu last shown are drawn with the skin here. The other owner-drawn
        // items go on to the default handler.
        if (draw.CtlType == ODT_MENU && FShownMenu && reinterpret_cast<HMENU>(draw.hwndItem) == FShownMenu) {
            DrawSkinMenuItem(FSkin->Model(), FShownMenu, draw);
            return 1;
        }
        handled = false;
        return 0;
    }
    default:
        handled = false;
        return 0;
    }
}

} // namespace skin
