/*
 * Keeps each control's bounds in its parent's client coordinates. Every change repaints the
 * parent's area and sends a notification through Perform, which passes it to the replaceable
 * WindowProc and on to WndProc. ParentResized moves anchored edges using the right and bottom gaps
 * that RememberAnchorGaps stores after each move, resize, reparent or anchor change.
 */
#include "toolkit/Control.h"

#include "toolkit/WinControl.h"
#include "winsys/user/User.h"

#include <algorithm>

namespace toolkit {

int CursorToWindowCursor(TCursor cursor) {
    switch (cursor) {
    case crHourGlass:
        return winsys::IDC_WAIT;
    case crHandPoint:
        return winsys::IDC_HAND;
    case crArrow:
        return winsys::IDC_ARROW;
    default:
        // Any other number, crDefault included, gives 0.
        return 0;
    }
}

TControl::TControl() {
    WindowProc = [this](TMessage& m) { WndProc(m); };
    // Any change to this font stops it following the parent.
    FFont.OnChange = [this]() {
        FParentFont = false;
        Perform(CM_FONTCHANGED);
    };
}

TControl::~TControl() {
    if (FParent)
        FParent->RemoveControl(*this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent)
        return;
    if (FParent)
        FParent->RemoveControl(*this);
    FParent = parent;
    if (!FParent)
        return;
    FParent->InsertControl(*this);
    if (FParentFont) {
        FFont.Assign(FParent->Font());
        // The flag is set again in case Assign fires OnChange, which clears it.
        FParentFont = true;
    }
    if (FParentColor)
        FColor = FParent->Color();
    // Gaps are measured against the new parent's client size.
    RememberAnchorGaps();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left != FLeft || top != FTop || width != FWidth || height != FHeight) {
        // The old area is repainted before the move and the new one after it.
        Invalidate();
        FLeft = left;
        FTop = top;
        FWidth = width;
        FHeight = height;
        BoundsChanged();
        Invalidate();
    }
    // This runs even when nothing moved, so the gaps follow the parent's current size.
    RememberAnchorGaps();
}

void TControl::RememberAnchorGaps() {
    if (!FParent)
        return;
    // A parent client width of 300 with left 200 and width 75 gives a right gap of 25.
    FRightGap = FParent->ClientWidth() - (FLeft + FWidth);
    FBottomGap = FParent->ClientHeight() - (FTop + FHeight);
}

void TControl::ParentResized() {
    int width = FParent->ClientWidth();
    int height = FParent->ClientHeight();
    int left = FLeft, top = FTop, w = FWidth, h = FHeight;
    // With akLeft and akRight the width stretches; with akRight alone the control slides. For
    // parent width 400, gap 25, left 200 and width 75, stretching gives width 175 and sliding
    // gives left 300.
    if (FAnchors.Contains(TAnchorKind::akRight)) {
        if (FAnchors.Contains(TAnchorKind::akLeft))
            w = std::max(0, width - FRightGap - left);
        else
            left = width - FRightGap - w;
    }
    if (FAnchors.Contains(TAnchorKind::akBottom)) {
        if (FAnchors.Contains(TAnchorKind::akTop))
            h = std::max(0, height - FBottomGap - top);
        else
            top = height - FBottomGap - h;
    }
    if (left == FLeft && top == FTop && w == FWidth && h == FHeight)
        return;
    int rightGap = FRightGap, bottomGap = FBottomGap;
    SetBounds(left, top, w, h);
    // A control squeezed to nothing keeps the gaps it had, to grow back to the same place.
    FRightGap = rightGap;
    FBottomGap = bottomGap;
}

void TControl::SetVisible(bool visible) {
    if (visible == FVisible)
        return;
    // The area the control occupied is marked for repaint before it is hidden.
    if (!visible)
        Invalidate();
    FVisible = visible;
    VisibleChanged();
    Perform(CM_VISIBLECHANGED, visible);
    if (visible)
        Invalidate();
}

bool TControl::Showing() const {
    if (!FVisible)
        return false;
    if (!FParent)
        return true;
    return FParent->Showing();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetCaption(const base::AnsiString& caption) {
    if (caption == FCaption)
        return;
    FCaption = caption;
    Perform(CM_TEXTCHANGED);
}

void TControl::SetParentFont(bool value) {
    FParentFont = value;
    if (value && FParent) {
        FFont.Assign(FParent->Font());
        FParentFont = true;
    }
}

void TControl::SetColor(TColor color) {
    // An explicit colour ends following the parent, even when it equals the current one.
    FParentColor = false;
    if (color == FColor)
        return;
    FColor = color;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
    FParentColor = value;
    if (value && FParent) {
        FColor = FParent->Color();
        Perform(CM_COLORCHANGED);
    }
}

void TControl::SetAnchors(TAnchors anchors) {
    FAnchors = anchors;
    RememberAnchorGaps();
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The message goes through WindowProc, not WndProc, so replaced handlers see every
    // notification; Result starts at 0.
    TMessage message{msg, wParam, lParam, 0};
    WindowProc(message);
    return message.Result;
}

void TControl::Invalidate() {
    // Nothing happens without a parent window or with an empty size. The rectangle is in the
    // parent's client coordinates, and the background is erased.
    if (FParent && FParent->HandleAllocated() && FWidth > 0 && FHeight > 0) {
        winsys::RECT r = BoundsRect();
        winsys::InvalidateRect(FParent->Handle(), &r, true);
    }
}

void TControl::Click() {
    base::Fire(OnClick, this);
}

void TControl::SetMouseInControl(bool inside) {
    if (inside == FMouseInControl)
        return;
    FMouseInControl = inside;
    Perform(inside ? CM_MOUSEENTER : CM_MOUSELEAVE);
}

void TControl::WndProc(TMessage& message) {
    switch (message.Msg) {
    case CM_MOUSEENTER:
        base::Fire(OnMouseEnter, this);
        break;
    case CM_MOUSELEAVE:
        base::Fire(OnMouseLeave, this);
        break;
    case CM_FONTCHANGED:
        FontChanged();
        break;
    case CM_TEXTCHANGED:
        TextChanged();
        break;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
        Invalidate();
        break;
    default:
        DefaultHandler(message);
        break;
    }
}

void TControl::DefaultHandler(TMessage&) {}

} // namespace toolkit
