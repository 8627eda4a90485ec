#pragma once
// A control's font: face name, character height, styles, colour and character set. Every change
// is announced through OnChange so that its control can repaint.
#include "base/Object.h"
#include "base/Set.h"
#include "base/Text.h"
#include "toolkit/Graphics.h"
#include "winsys/gdi/Font.h"

#include <functional>

namespace toolkit {

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = base::Set<TFontStyle>;

inline constexpr int ANSI_CHARSET = 0;
inline constexpr int DEFAULT_CHARSET = 1;

class TFont : public base::TObject {
public:
    static constexpr const char* DefaultName = "Arial";
    static constexpr int DefaultHeight = -13;

    const base::AnsiString& Name() const { return FName; }
    void SetName(const base::AnsiString& name);
    // Negative: the character height in pixels; positive: the cell height.
    int Height() const { return FHeight; }
    void SetHeight(int height);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    int Charset() const { return FCharset; }
    void SetCharset(int charset);

    void Assign(const TFont& other);
    bool SameAs(const TFont& other) const;
    // The font for drawing.
    winsys::Font Handle() const;

    std::function<void()> OnChange;

private:
    void Changed();

    base::AnsiString FName = DefaultName;
    int FHeight = DefaultHeight;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    int FCharset = DEFAULT_CHARSET;
};

} // namespace toolkit
