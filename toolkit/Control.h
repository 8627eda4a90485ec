#pragma once
// The root of every visible control: a place in its parent, bounds, visibility, enabled state,
// caption, font, colour, anchors and cursor, and a replaceable WindowProc through which every
// message and notification passes (skins hook it).
#include "base/Component.h"
#include "base/Events.h"
#include "toolkit/Font.h"
#include "toolkit/Messages.h"
#include "winsys/gdi/DC.h"

namespace toolkit {

class TWinControl;

enum class TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = base::Set<TAnchorKind>;
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Cursor numbers: the default (the control's class decides), the hourglass and the pointing hand.
using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crHandPoint = -21;
// The window system's cursor for a cursor number; 0 for crDefault.
int CursorToWindowCursor(TCursor cursor);

using TWndMethod = std::function<void(TMessage&)>;

class TControl : public base::TComponent {
public:
    TControl();
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    winsys::RECT BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }

    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible itself and in every parent up to a shown window.
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);

    const base::AnsiString& Caption() const { return FCaption; }
    void SetCaption(const base::AnsiString& caption);

    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);

    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors anchors);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor) { FCursor = cursor; }
    bool MouseInControl() const { return FMouseInControl; }

    // Every message to the control passes through WindowProc, which starts as the control's own
    // handling; whoever replaces it calls the one it replaced for what it does not handle.
    TWndMethod WindowProc;
    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    virtual void Invalidate();
    virtual void Click();

    base::TNotifyEvent OnClick;
    base::TNotifyEvent OnMouseEnter;
    base::TNotifyEvent OnMouseLeave;

protected:
    // The control's own handling, the first WindowProc.
    virtual void WndProc(TMessage& message);
    // What a message nobody handled gets: for a window the procedure of its class.
    virtual void DefaultHandler(TMessage& message);
    virtual void BoundsChanged() {}
    virtual void VisibleChanged() {}
    virtual void FontChanged() { Invalidate(); }
    virtual void TextChanged() { Invalidate(); }

    void SetMouseInControl(bool inside);

    friend class TWinControl;

private:
    // Follows the parent's client size with the anchored edges.
    void ParentResized();
    void RememberAnchorGaps();

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    int FRightGap = 0;
    int FBottomGap = 0;
    bool FVisible = true;
    bool FEnabled = true;
    bool FParentFont = true;
    bool FParentColor = false;
    bool FMouseInControl = false;
    base::AnsiString FCaption;
    TFont FFont;
    TColor FColor = clBtnFace;
    TAnchors FAnchors{TAnchorKind::akLeft, TAnchorKind::akTop};
    TCursor FCursor = crDefault;
};

// A control without a window of its own: its parent paints it (labels, images).
class TGraphicControl : public TControl {
public:
    // Draws the control on its parent's client area; bounds are in the parent's client pixels.
    virtual void Paint(winsys::DC& dc, const winsys::RECT& bounds) = 0;
};

} // namespace toolkit
