#pragma once
// A control with a window of its own: it creates the window when it needs it, routes every
// message of the window through WindowProc behind an exception barrier, holds child controls,
// paints the graphic ones, keeps anchored children in place and hands controls back their own
// commands.
#include "toolkit/Control.h"
#include "toolkit/Layout.h"
#include "winsys/user/User.h"

#include <vector>

namespace toolkit {

struct TCreateParams {
    std::string WinClassName;
    base::AnsiString Caption;
    winsys::DWORD Style = 0;
    winsys::DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    winsys::HWND Parent = nullptr;
};

class TWinControl : public TControl, public TChildHolder {
public:
    TWinControl();
    ~TWinControl() override;

    void AdoptChild(base::TComponent& child) override;
    std::vector<base::TComponent*> AdoptedChildren() const override;

    // The window, created when first asked for.
    winsys::HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded() { Handle(); }

    const std::vector<TControl*>& Controls() const { return FControls; }
    TControl* ControlAtPoint(winsys::POINT client) const;

    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int order);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }

    void SetBounds(int left, int top, int width, int height) override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientSize(int width, int height);
    void Invalidate() override;
    void SetFocus();
    bool Focused() const;

    // Paints the visible graphic controls over the client area.
    void PaintControls(winsys::DC& dc);

protected:
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    // Makes the window again with new styles (a changed border, for example).
    void RecreateWnd();
    void DestroyHandle();
    void WndProc(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    void VisibleChanged() override;
    void FontChanged() override;
    void TextChanged() override;
    void Loaded() override;
    // Paints the client area of a window whose class paints nothing itself.
    virtual void PaintWindow(winsys::DC& dc);
    // Whether the class of the window paints its client area; otherwise PaintWindow does.
    virtual bool ClassPaints() const { return true; }

    friend class TControl;

private:
    void InsertControl(TControl& control);
    void RemoveControl(TControl& control);
    void ChildrenToParent(TMessage& message);
    void TrackMouse(TMessage& message);
    bool SetCursorFor(TMessage& message);
    // Alt plus a character goes to the form holding the control as CM_DIALOGCHAR (a menu bar the
    // window does not draw itself opens its item there); true when the form took it.
    bool DialogCharToForm(TMessage& message);
    void SyncBoundsFromWindow();
    void ChildrenFollowSize();
    void ApplyTabOrder();
    void Paint(TMessage& message);

    winsys::HWND FHandle = nullptr;
    const winsys::WNDPROC* FDefaultProc = nullptr;
    std::vector<TControl*> FControls;
    int FTabOrder = -1;
    bool FTabStop = false;
    bool FSyncing = false;
    bool FCreating = false;
};

} // namespace toolkit
