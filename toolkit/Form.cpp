/*
 * Implements the top-level window. Construction registers the form with Screen. InitializeForm
 * creates the window, loads the compiled-in layout for the form's class and fires OnCreate.
 * CreateParams turns BorderStyle and BorderIcons into window styles, so changing either rebuilds
 * the window. Closing, whether from code or from WM_CLOSE, goes through OnClose, which can cancel,
 * hide or minimise, and ends the application when the main form closes.
 */
#include "toolkit/Form.h"

#include "toolkit/Application.h"
#include "toolkit/ExceptionBarrier.h"
#include "toolkit/Screen.h"

namespace toolkit {

using namespace winsys;

void RegisterFormClass() {
    // Registration happens once per desktop; later calls find the class and return.
    if (Desktop::Current().FindClass(TFormClassName))
        return;
    WNDCLASS cls;
    cls.lpszClassName = TFormClassName;
    cls.style = CS_DBLCLKS;
    cls.hCursor = IDC_ARROW;
    cls.lpfnWndProc = DefWindowProc;
    RegisterClass(cls);
}

TForm::TForm() {
    SetVisible(false);
    // The icon calls back on each change, so the window's icon follows the picture whenever a
    // handle exists.
    FIcon.OnChange = [this]() { ApplyIcon(); };
    Screen().AddForm(*this);
}

TForm::~TForm() {
    Screen().RemoveForm(*this);
}

void TForm::InitializeForm() {
    HandleNeeded();
    // The layout is looked up by the form's class name; when there is none, OnCreate still runs on
    // a form with no loaded children.
    if (const std::string_view* layout = FindLayoutResource(ClassOf(*this).Name))
        LoadLayout(*this, *layout);
    // Guarded hands an error from OnCreate to HandleUncaughtException instead of letting it leave
    // InitializeForm.
    Guarded([&] { base::Fire(OnCreate, this); });
}

void TForm::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    RegisterFormClass();
    params.WinClassName = TFormClassName;
    params.Parent = nullptr;
    // Style is assigned rather than or-ed, so whatever the base CreateParams set is replaced; only
    // the disabled state carries over.
    params.Style = WS_CLIPCHILDREN | (Enabled() ? 0 : WS_DISABLED);
    switch (FBorderStyle) {
    case TFormBorderStyle::bsNone:
        params.Style |= WS_POPUP;
        break;
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsToolWindow:
        params.Style |= WS_CAPTION | WS_BORDER;
        break;
    case TFormBorderStyle::bsDialog:
        params.Style |= WS_CAPTION | WS_DLGFRAME;
        params.ExStyle |= WS_EX_DLGMODALFRAME;
        break;
    case TFormBorderStyle::bsSizeable:
    case TFormBorderStyle::bsSizeToolWin:
        params.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    }
    // For example, bsDialog with all three icons gets WS_SYSMENU but neither box, while bsSizeable
    // gets the menu and both boxes.
    if (FBorderStyle != TFormBorderStyle::bsNone && FBorderIcons.Contains(TBorderIcon::biSystemMenu)) {
        params.Style |= WS_SYSMENU;
        if (FBorderStyle != TFormBorderStyle::bsDialog && FBorderStyle != TFormBorderStyle::bsToolWindow &&
            FBorderStyle != TFormBorderStyle::bsSizeToolWin) {
            if (FBorderIcons.Contains(TBorderIcon::biMinimize))
                params.Style |= WS_MINIMIZEBOX;
            if (FBorderIcons.Contains(TBorderIcon::biMaximize))
                params.Style |= WS_MAXIMIZEBOX;
        }
    }
    if (FBorderStyle == TFormBorderStyle::bsToolWindow || FBorderStyle == TFormBorderStyle::bsSizeToolWin)
        params.ExStyle |= WS_EX_TOOLWINDOW;
}

void TForm::CreateWnd() {
    TWinControl::CreateWnd();
    // A freshly created window, including one rebuilt after a border change, starts without the
    // icon, so it is sent after every creation.
    ApplyIcon();
}

void TForm::ApplyIcon() {
    if (HandleAllocated())
        SendMessage(Handle(), WM_SETICON, ICON_BIG, FIcon.Empty() ? 0 : PtrToLParam(&FIcon.Graphic()));
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == FBorderStyle)
        return;
    FBorderStyle = style;
    // Style bits are read only at creation, so the window is rebuilt for the new border.
    RecreateWnd();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    if (icons == FBorderIcons)
        return;
    FBorderIcons = icons;
    RecreateWnd();
}

void TForm::Close() {
    // A handler that leaves Action unchanged gets caHide.
    TCloseAction action = TCloseAction::caHide;
    base::Fire(OnClose, this, action);
    if (action == TCloseAction::caNone)
        return;
    // Only caNone and caMinimize are tested below, so caFree ends up hiding the form like caHide.
    if (ApplicationRunning() && Application().MainForm() == this)
        Application().Terminate();
    if (action == TCloseAction::caMinimize && HandleAllocated())
        ShowWindow(Handle(), SW_MINIMIZE);
    else
        Hide();
}

void TForm::VisibleChanged() {
    // Centring happens on the first show only, so a later position survives hiding and showing.
    // For example, a screen 1024 wide and a form 400 wide give a left edge of (1024-400)/2 = 312.
    if (Visible() && !FShownOnce) {
        FShownOnce = true;
        if (FPosition == TPosition::poScreenCenter)
            SetBounds((Screen().Width() - Width()) / 2, (Screen().Height() - Height()) / 2, Width(), Height());
    }
    TWinControl::VisibleChanged();
    // OnShow fires on every show, after the base class has handled the visibility change.
    if (Visible())
        base::Fire(OnShow, this);
}

void TForm::WndProc(TMessage& message) {
    // The close box is routed through Close so OnClose can veto it; the message is not passed on
    // to the default handling.
    if (message.Msg == WM_CLOSE) {
        Close();
        return;
    }
    TWinControl::WndProc(message);
}

} // namespace toolkit
