/*
 * Holds a font's settings as plain fields. Each setter and Assign call Changed, which runs
 * OnChange, only when a value actually differs. Handle builds a new drawing font from the fields
 * on every call.
 */
#include "toolkit/Font.h"

namespace toolkit {

void TFont::SetName(const base::AnsiString& name) {
    if (name != FName) {
        FName = name;
        Changed();
    }
}

void TFont::SetHeight(int height) {
    if (height != FHeight) {
        FHeight = height;
        Changed();
    }
}

void TFont::SetStyle(TFontStyles style) {
    if (style != FStyle) {
        FStyle = style;
        Changed();
    }
}

void TFont::SetColor(TColor color) {
    if (color != FColor) {
        FColor = color;
        Changed();
    }
}

void TFont::SetCharset(int charset) {
    if (charset != FCharset) {
        FCharset = charset;
        Changed();
    }
}

void TFont::Assign(const TFont& other) {
    // Comparing first means assigning an identical font fires no OnChange.
    if (SameAs(other))
        return;
    // All five fields are copied before the single Changed call, so a listener sees one notice and
    // never a half-copied font.
    FName = other.FName;
    FHeight = other.FHeight;
    FStyle = other.FStyle;
    FColor = other.FColor;
    FCharset = other.FCharset;
    Changed();
}

bool TFont::SameAs(const TFont& other) const {
    return FName == other.FName && FHeight == other.FHeight && FStyle == other.FStyle && FColor == other.FColor &&
           FCharset == other.FCharset;
}

winsys::Font TFont::Handle() const {
    winsys::LOGFONT lf;
    lf.lfHeight = FHeight;
    // The weight comes from fsBold alone: either bold or normal, with nothing between.
    lf.lfWeight = FStyle.Contains(TFontStyle::fsBold) ? winsys::FW_BOLD : winsys::FW_NORMAL;
    lf.lfItalic = FStyle.Contains(TFontStyle::fsItalic);
    lf.lfFaceName = FName;
    return winsys::Font(lf);
}

void TFont::Changed() {
    // An unassigned OnChange is skipped, so a font with no listener changes silently.
    if (OnChange)
        OnChange();
}

} // namespace toolkit
