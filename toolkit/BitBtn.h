#pragma once
// A push button that draws itself: an optional glyph (with up to four states side by side) and
// its caption in its own font and colour, laid out by Layout, Margin and Spacing.
#include "toolkit/Button.h"
#include "toolkit/Picture.h"

namespace toolkit {

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TBitBtn : public TButton {
public:
    TBitBtn();

    TPicture& Glyph() { return FGlyph; }
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value);
    // -1 centres glyph and caption together.
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);

protected:
    void WndProc(TMessage& message) override;
    winsys::DWORD ButtonStyle() const override;

private:
    void Draw(const winsys::DRAWITEMSTRUCT& item);

    TPicture FGlyph;
    int FNumGlyphs = 1;
    int FMargin = -1;
    int FSpacing = 4;
    TButtonLayout FLayout = TButtonLayout::blGlyphLeft;
};

} // namespace toolkit
