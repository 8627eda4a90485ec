#pragma once
// A text drawn on its parent: aligned, wrapped at words when asked, broken at carriage returns,
// sized to its text when AutoSize is on, and drawn over its parent's background when transparent.
#include "toolkit/Control.h"

namespace toolkit {

class TLabel : public TGraphicControl {
public:
    TLabel();

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    void Paint(winsys::DC& dc, const winsys::RECT& bounds) override;

protected:
    void Loaded() override;
    void FontChanged() override;
    void TextChanged() override;

private:
    unsigned TextFlags() const;
    void AdjustBounds();

    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FTransparent = false;
};

} // namespace toolkit
