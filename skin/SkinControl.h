#pragma once
// The skinning object of one control: it subclasses the control's window (keyed, so it unhooks in
// any order), decides for each message whether the control's own handling runs, and paints the
// control from the skin. The classification gives each eligible control at most one of them.
#include "base/Component.h"
#include "winsys/gdi/DC.h"
#include "winsys/user/User.h"

namespace toolkit {
class TControl;
class TWinControl;
} // namespace toolkit

namespace skin {

class TSkinData;
class TWinSkinForm;

class TSkinControl : public base::TComponent {
public:
    static constexpr int asNew = 0, asAttached = 1, asDetached = 2, asDead = 6;

    ~TSkinControl() override;

    // A toolkit control (its window is subclassed); with changeColour its colour becomes the
    // skin's face colour while attached.
    virtual void InitControl(TWinSkinForm& window, TSkinData& skin, bool changeColour, toolkit::TWinControl& control);
    // A plain window of a dialog.
    virtual void InitWindow(winsys::HWND handle, TSkinData& skin, TWinSkinForm& window);
    virtual void Done();
    // False keeps the message from the control's own handling; result is then the answer.
    virtual bool BeforeMessage(winsys::UINT message, winsys::WPARAM wParam, winsys::LPARAM lParam,
                               winsys::LRESULT& result);
    virtual void AfterMessage(winsys::UINT message, winsys::WPARAM wParam, winsys::LPARAM lParam);
    virtual void PaintControl(winsys::DC* dc);
    // For skins that draw the whole control: answers WM_PAINT and WM_ERASEBKGND in place of the
    // control and says so; false for any other message.
    bool PaintsInstead(winsys::UINT message, winsys::WPARAM wParam, winsys::LRESULT& result);
    virtual void Draw(winsys::DC& dc, const winsys::RECT& rect);
    virtual void Refresh();

    // Takes the object away from whoever owns it and frees it.
    void Free();
    // The window object is going: the object stays with its control but answers to nobody.
    void ForgetWindow() { FWindow = nullptr; }

    winsys::HWND Handle() const { return FHandle; }
    toolkit::TWinControl* Control() const { return FControl; }
    int AttachState() const { return FState; }
    // Whether the control wears the skin's face colour while attached; a skinning object made by
    // the application's OnSkinControl says so before it is returned.
    bool ChangeColour() const { return FChangeColour; }
    void SetChangeColour(bool value) { FChangeColour = value; }
    bool Hot() const { return (FMouse & 1) != 0; }
    bool Pressed() const { return (FMouse & 2) != 0; }
    // Mouse leave: hot and pressed end.
    void Leave();

protected:
    void Repaint();
    void SetHot(bool hot);
    void SetPressed(bool pressed);
    const TSkinData& Skin() const { return *FSkin; }
    TWinSkinForm* Window() const { return FWindow; }
    bool Focused() const;
    bool Enabled() const;
    base::AnsiString Caption() const;

    TSkinData* FSkin = nullptr;

private:
    void Hook();
    winsys::LRESULT Proc(winsys::HWND window, winsys::UINT message, winsys::WPARAM wParam, winsys::LPARAM lParam,
                         const winsys::WNDPROC& next);

    TWinSkinForm* FWindow = nullptr;
    toolkit::TWinControl* FControl = nullptr;
    winsys::HWND FHandle = nullptr;
    bool FPainting = true;
    bool FChangeColour = false;
    int FSavedColour = 0;
    int FMouse = 0; // bit 0 hot, bit 1 pressed
    int FState = asNew;
};

// Offers every control owned by owner to ClassifyControl, after purging dead skinning objects.
void ClassifyComponents(TWinSkinForm& window, base::TComponent& owner);
// Attaches at most one skinning object to the control.
void ClassifyControl(TWinSkinForm& window, toolkit::TControl& control, base::TComponent& owner);
// The same for a child window of a dialog that has no form.
void ClassifyChildWindow(TWinSkinForm& window, winsys::HWND child);

// A skin that draws the whole control from a skin object: WM_PAINT and WM_ERASEBKGND are answered
// here. Without the object (CanDraw false) the control paints itself and keeps all its own input.
class TSkinDrawnControl : public TSkinControl {
public:
    bool BeforeMessage(winsys::UINT message, winsys::WPARAM wParam, winsys::LPARAM lParam,
                       winsys::LRESULT& result) override;
    virtual bool CanDraw() const = 0;
};

} // namespace skin
