#pragma once
// Push buttons drawn from the skin's push-button object: five state frames and the caption; a bit
// button lays out its glyph and caption as its Layout, Margin and Spacing say.
#include "skin/SkinControl.h"

namespace skin {

class TSkinButton : public TSkinDrawnControl {
public:
    // Frames of the push-button object.
    static constexpr int bsNormal = 1, bsPressed = 2, bsDisabled = 3, bsHot = 4, bsDefault = 5;

    bool BeforeMessage(winsys::UINT message, winsys::WPARAM wParam, winsys::LPARAM lParam,
                       winsys::LRESULT& result) override;
    void AfterMessage(winsys::UINT message, winsys::WPARAM wParam, winsys::LPARAM lParam) override;
    void Draw(winsys::DC& dc, const winsys::RECT& rect) override;
    bool CanDraw() const override;

    virtual int ButtonState() const;
    // The caption's colour in a state.
    winsys::COLORREF TextColour(int state) const;

protected:
    virtual void DrawContent(winsys::DC& dc, const winsys::RECT& rect, int state);
    void ClickButton();
};

class TSkinBitButton : public TSkinButton {
public:
    int ButtonState() const override;

protected:
    void DrawContent(winsys::DC& dc, const winsys::RECT& rect, int state) override;
};

// "||" in a caption stands for a line break.
base::AnsiString ButtonCaptionLines(const base::AnsiString& caption);

} // namespace skin
