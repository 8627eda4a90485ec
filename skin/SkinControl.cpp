/*
 * Ties skin objects to windows. InitWindow registers a TSkinControl with its form and subclasses
 * the handle. Proc then sends each message through BeforeMessage, which may stop it, the native
 * procedure, and AfterMessage; Draw is reached through PaintControl. The state moves from attached
 * to detached (Done) or dead (WM_NCDESTROY), and Done puts back a toolkit control's saved colour.
 * The Classify functions pick the subclass: for toolkit controls by the skin's OnSkinControl
 * handler, then the class-name list, then type tests; for plain child windows by window class and
 * button style.
 */
#include "skin/SkinControl.h"

#include "skin/Skin3rd.h"
#include "skin/SkinBox.h"
#include "skin/SkinButton.h"
#include "skin/SkinCheckBox.h"
#include "skin/SkinData.h"
#include "skin/SkinEdit.h"
#include "skin/SkinGroupBox.h"
#include "skin/SkinMessages.h"
#include "skin/SkinProgress.h"
#include "skin/WinSkinForm.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Edit.h"
#include "toolkit/ExceptionBarrier.h"
#include "toolkit/Form.h"
#include "toolkit/Panel.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/TypeInfo.h"

namespace skin {

using namespace winsys;
using Type = TSkinControlType;

TSkinControl::~TSkinControl() {
    // The subclass is removed only while the window still exists. Done runs only while still
    // attached. The form drops this object so its list never points at a freed one.
    if (FHandle && Desktop::Running() && IsWindow(FHandle))
        RemoveWindowSubclass(FHandle, this);
    if (FState == asAttached)
        Done();
    if (FWindow)
        FWindow->RemoveControl(*this);
}

void TSkinControl::Free() {
    if (base::TComponent* owner = Owner())
        owner->RemoveComponent(*this); // the returned owner of this object ends here
}

void TSkinControl::InitControl(TWinSkinForm& window, TSkinData& skin, bool changeColour,
                               toolkit::TWinControl& control) {
    // The colour is saved before the face colour is applied, so Done can restore it.
    FControl = &control;
    FChangeColour = changeColour;
    if (changeColour) {
        FSavedColour = control.Color();
        control.SetColor(skin.Model().Colours.ButtonFace);
    }
    InitWindow(control.Handle(), skin, window);
}

// Registers with the form, subclasses, marks the object attached and only then repaints. The
// handle must be a live window.
void TSkinControl::InitWindow(HWND handle, TSkinData& skin, TWinSkinForm& window) {
    FSkin = &skin;
    FWindow = &window;
    FHandle = handle;
    window.AddControl(*this);
    Hook();
    FState = asAttached;
    Repaint();
}

void TSkinControl::Hook() {
    // The callback holds this, so the subclass is removed in the destructor and on WM_NCDESTROY
    // before the object can go.
    SetWindowSubclass(FHandle, this, [this](HWND w, UINT m, WPARAM wp, LPARAM lp, const WNDPROC& next) {
        return Proc(w, m, wp, lp, next);
    });
}

LRESULT TSkinControl::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const WNDPROC& next) {
    // The subclass is removed first, then the native procedure runs its own clean-up. Done and the
    // dead state follow, leaving the object for the form's PurgeDeadControls.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(FHandle, this);
        LRESULT result = next(window, message, wParam, lParam);
        Done();
        FState = asDead;
        return result;
    }
    // A positive wParam turns skinning on and repaints; any other value turns it off. The message
    // itself is never passed on. While off, every message goes straight to the native procedure.
    if (message == SKN_ENABLE) {
        FPainting = wParam > 0;
        if (FPainting)
            Repaint();
        return 0;
    }
    if (!FPainting)
        return next(window, message, wParam, lParam);
    LRESULT result = 0;
    bool passOn = true;
    toolkit::Guarded([&] { passOn = BeforeMessage(message, wParam, lParam, result); });
    if (!passOn)
        return result;
    result = next(window, message, wParam, lParam);
    // The native procedure may have destroyed the window, for example by closing a form on a
    // click, so AfterMessage is skipped then.
    if (IsWindow(window))
        toolkit::Guarded([&] { AfterMessage(message, wParam, lParam); });
    return result;
}

void TSkinControl::Done() {
    // The colour is not put back on a control that is being destroyed. The flag is cleared so a
    // second call restores nothing, and a dead state is left as it is.
    if (FChangeColour && FControl && !(FControl->ComponentState().Contains(base::TComponentStateItem::csDestroying)))
        FControl->SetColor(FSavedColour);
    FChangeColour = false;
    if (FState == asAttached)
        FState = asDetached;
}

bool TSkinControl::BeforeMessage(UINT, WPARAM, LPARAM, LRESULT&) {
    return true;
}

bool TSkinDrawnControl::BeforeMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // With nothing to draw, every message goes on to the native procedure.
    if (!CanDraw())
        return true;
    return !PaintsInstead(message, wParam, result) && TSkinControl::BeforeMessage(message, wParam, lParam, result);
}

bool TSkinControl::PaintsInstead(UINT message, WPARAM wParam, LRESULT& result) {
    // Reports the background as erased, so the native background is never painted under the skin
    // picture.
    if (message == WM_ERASEBKGND) {
        result = 1;
        return true;
    }
    if (message != WM_PAINT)
        return false;
    // A DC passed in wParam is painted into directly. Otherwise BeginPaint and EndPaint validate
    // the update region.
    if (wParam) {
        PaintControl(WParamToHdc(wParam));
        return true;
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), paint);
    PaintControl(dc);
    EndPaint(Handle(), paint);
    return true;
}

void TSkinControl::AfterMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case toolkit::CM_ENABLEDCHANGED:
        Repaint();
        break;
    // WM_PAINT reaches here only when BeforeMessage let it through, so the skin is drawn over what
    // the native procedure painted.
    case WM_PAINT:
        PaintControl(WParamToHdc(wParam));
        break;
    default:
        break;
    }
}

void TSkinControl::PaintControl(DC* dc) {
    try {
        RECT r;
        // The drawing rectangle is the window's size with its origin at 0,0.
        GetWindowRect(FHandle, r);
        RECT local{0, 0, r.Width(), r.Height()};
        if (dc) {
            Draw(*dc, local);
            return;
        }
        HDC own = GetDC(FHandle);
        Draw(*own, local);
        ReleaseDC(FHandle, own);
    } catch (...) {
        // The control keeps what it painted itself.
    }
}

void TSkinControl::Draw(DC&, const RECT&) {}

void TSkinControl::Refresh() {
    // Applies the skin's current face colour again, for example after the skin changes.
    if (FChangeColour && FControl)
        FControl->SetColor(FSkin->Model().Colours.ButtonFace);
    Repaint();
}

void TSkinControl::Repaint() {
    if (!FHandle || !IsWindow(FHandle))
        return;
    // Invalidates without erasing. A plain window is updated at once, while a toolkit control
    // paints on its next cycle.
    InvalidateRect(FHandle, nullptr, false);
    if (!FControl)
        UpdateWindow(FHandle);
}

void TSkinControl::SetHot(bool hot) {
    // FMouse bit 1 is hot and bit 2 is pressed; Leave clears both.
    FMouse = hot ? (FMouse | 1) : (FMouse & ~1);
}

void TSkinControl::SetPressed(bool pressed) {
    FMouse = pressed ? (FMouse | 2) : (FMouse & ~2);
}

void TSkinControl::Leave() {
    // Does nothing when neither bit is set, so repeated leaves do not repaint. The form's hot slot
    // is cleared only when it holds this control.
    if (FMouse == 0)
        return;
    FMouse = 0;
    if (FWindow && FWindow->HotControl == this)
        FWindow->HotControl = nullptr;
    Repaint();
}

bool TSkinControl::Focused() const {
    return GetFocus() == FHandle;
}

bool TSkinControl::Enabled() const {
    return !(GetWindowLong(FHandle, GWL_STYLE) & WS_DISABLED);
}

base::AnsiString TSkinControl::Caption() const {
    return FControl ? FControl->Caption() : GetWindowText(FHandle);
}

namespace {

bool HasSkinning(TWinSkinForm& window, toolkit::TControl& control) {
    // A linear search of the form's list keeps a control from getting a second skin object.
    for (TSkinControl* c : window.Controls())
        if (c->Control() == &control)
            return true;
    return false;
}

template <class T>
void AttachTo(TWinSkinForm& window, toolkit::TWinControl& control, bool changeColour) {
    auto& object = base::CreateComponent<T>(control);
    object.InitControl(window, *window.Skin(), changeColour, control);
}

// A check box, radio button or group box, when the skin's controls include its kind.
void AttachChoice(TWinSkinForm& window, toolkit::TWinControl& control, const base::AnsiString& kind) {
    // A kind whose type is switched off in the skin attaches nothing, but ApplyKind still reports
    // it as decided.
    const TSkinControlTypes members = window.Skin()->SkinControls;
    if (kind == "checkbox" && members.Contains(Type::xcCheckBox))
        AttachTo<TSkinCheckBox>(window, control, false);
    else if (kind == "radiobutton" && members.Contains(Type::xcRadioButton))
        AttachTo<TSkinRadioButton>(window, control, false);
    else if (kind == "groupbox" && members.Contains(Type::xcGroupBox))
        AttachTo<TSkinGroupBox>(window, control, false);
}

// A skin kind of the class-name list: true when the line decided.
bool ApplyKind(TWinSkinForm& window, toolkit::TWinControl& control, const base::AnsiString& kind) {
    const TSkinControlTypes members = window.Skin()->SkinControls;
    // "nil" leaves the control unskinned and stops the type tests. A button, bitbtn, panel or edit
    // kind whose type is off returns false and falls through to the type tests.
    if (kind == "nil")
        return true;
    if (kind == "button" && members.Contains(Type::xcButton))
        AttachTo<TSkinButton>(window, control, false);
    else if (kind == "bitbtn" && members.Contains(Type::xcBitBtn))
        AttachTo<TSkinBitButton>(window, control, false);
    else if (kind == "panel" && members.Contains(Type::xcPanel))
        AttachTo<TSkinBox>(window, control, true);
    else if (kind == "edit" && members.Contains(Type::xcEdit))
        AttachTo<TSkinEdit>(window, control, false);
    else if (kind == "checkbox" || kind == "radiobutton" || kind == "groupbox")
        AttachChoice(window, control, kind);
    else if (kind == "radiogroup" || kind == "checkgroup") {
        // Each button of the group, then the group's frame.
        if (members.Contains(Type::xcRadioButton))
            for (toolkit::TControl* child : control.Controls())
                if (auto* button = dynamic_cast<toolkit::TWinControl*>(child); button && !HasSkinning(window, *button)) {
                    // Each unskinned child needs a window before it can be subclassed.
                    button->HandleNeeded();
                    if (kind == "radiogroup")
                        AttachTo<TSkinRadioButton>(window, *button, false);
                    else
                        AttachTo<TSkinCheckBox>(window, *button, false);
                }
        // The frame is attached only when group boxes are among the skin's controls.
        AttachChoice(window, control, "groupbox");
    } else
        return false;
    return true;
}

} // namespace

void ClassifyComponents(TWinSkinForm& window, base::TComponent& owner) {
    // Dead objects are purged first so HasSkinning does not match them. The controls are gathered
    // before classifying, so components created while attaching do not disturb the walk.
    window.PurgeDeadControls();
    std::vector<toolkit::TControl*> controls;
    for (const auto& component : owner.Components())
        if (auto* control = dynamic_cast<toolkit::TControl*>(component.get()))
            controls.push_back(control);
    for (toolkit::TControl* control : controls)
        ClassifyControl(window, *control, owner);
}

void ClassifyControl(TWinSkinForm& window, toolkit::TControl& control, base::TComponent& owner) {
    const TSkinData& skin = *window.Skin();
    // The two low decimal digits of Tag are compared: with DisableTag 99, Tag 1099 stays
    // unskinned.
    if (control.Tag() % 100 == skin.DisableTag || HasSkinning(window, control))
        return;
    auto* windowed = dynamic_cast<toolkit::TWinControl*>(&control);
    if (!windowed)
        return; // labels and images are drawn by their parent
    try {
        windowed->HandleNeeded();
    } catch (...) {
        return; // a control without a window cannot be skinned
    }
    const TSkinControlTypes members = skin.SkinControls;
    std::string className;
    if (auto ref = toolkit::TryRefOf(control))
        className = base::UpperCase(ref->Class->Name);
    // With a handler, it alone decides and the list and type tests never run, even when it
    // supplies nothing. A supplied object that is not yet attached is attached with its own colour
    // choice, and a panel's children are then classified.
    if (skin.OnSkinControl) {
        base::TComponent* supplied = nullptr;
        skin.OnSkinControl(&window, *window.Skin(), owner, control, className, supplied);
        if (auto* object = dynamic_cast<TSkinControl*>(supplied)) {
            if (object->AttachState() != TSkinControl::asAttached) // the handler may have attached it
                object->InitControl(window, *window.Skin(), object->ChangeColour(), *windowed);
            if (dynamic_cast<toolkit::TPanel*>(windowed))
                ClassifyComponents(window, *windowed);
        }
        return;
    }
    if (!className.empty()) {
        // A list kind that does not decide falls through to the type tests.
        const base::AnsiString kind = FindSkin3rdKind(skin.Skin3rd, className);
        if (!kind.empty() && ApplyKind(window, *windowed, kind))
            return;
    }
    for (const char* skipped : {"TDBCOMBOBOXEH", "TQRPREVIEW", "TFRDESIGNERPAGE", "TFRPBOX"})
        if (className == skipped)
            return;
    if (dynamic_cast<toolkit::TProgressBar*>(windowed) && members.Contains(Type::xcProgress))
        return AttachTo<TSkinProgress>(window, *windowed, false);
    // A bit button stops here even when its own type is off, so it never falls through to the
    // push-button test.
    if (dynamic_cast<toolkit::TBitBtn*>(windowed)) {
        if (members.Contains(Type::xcBitBtn))
            AttachTo<TSkinBitButton>(window, *windowed, false);
        return;
    }
    if (dynamic_cast<toolkit::TPanel*>(windowed) && members.Contains(Type::xcPanel)) {
        AttachTo<TSkinBox>(window, *windowed, true);
        // A panel takes the face colour, and the components it owns are classified in turn.
        ClassifyComponents(window, *windowed);
        return;
    }
    if (dynamic_cast<toolkit::TButton*>(windowed) && members.Contains(Type::xcButton))
        return AttachTo<TSkinButton>(window, *windowed, false);
    if (dynamic_cast<toolkit::TEdit*>(windowed) && members.Contains(Type::xcEdit))
        return AttachTo<TSkinEdit>(window, *windowed, false);
    // An embedded form is skinned as a box, but never the owner itself.
    if (dynamic_cast<toolkit::TForm*>(windowed) && &owner != windowed) {
        AttachTo<TSkinBox>(window, *windowed, true);
        ClassifyComponents(window, *windowed);
    }
}

void ClassifyChildWindow(TWinSkinForm& window, HWND child) {
    // A window that already has a skin object is left alone.
    for (TSkinControl* c : window.Controls())
        if (c->Handle() == child)
            return;
    const std::string cls = base::LowerCase(GetClassName(child));
    const DWORD style = DWORD(GetWindowLong(child, GWL_STYLE));
    TSkinControl* object = nullptr;
    if (cls == "button") {
        const DWORD type = style & BS_TYPEMASK;
        // A group box keeps its own look in a dialog; an owner-drawn button is its owner's to draw.
        if ((style & 7) == 7 || type == BS_OWNERDRAW)
            return;
        // The check-box tests come first, so a style matching both bit tests (for example type 6)
        // becomes a check box.
        if (type == 3 || type == 5 || (style & 2))
            object = &window.InsertComponent(base::MakeComponent<TSkinCheckBox>());
        else if (type == 9 || (style & 4))
            object = &window.InsertComponent(base::MakeComponent<TSkinRadioButton>());
        else
            object = &window.InsertComponent(base::MakeComponent<TSkinButton>());
    } else if (cls == "edit")
        object = &window.InsertComponent(base::MakeComponent<TSkinEdit>());
    else if (cls == "#32770")
        object = &window.InsertComponent(base::MakeComponent<TSkinBox>());
    // Objects made here belong to the form through InsertComponent, and other window classes get
    // nothing.
    if (object)
        object->InitWindow(child, *window.Skin(), window);
}

} // namespace skin
