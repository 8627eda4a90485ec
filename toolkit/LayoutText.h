#pragma once
// The stored layout as text: a tree of components, each a class name, a name and a block of
// settings and nested components.
//
//     TForm1 Form1 {
//       Caption = "Form1"            # texts: UTF-8 in the file, Windows-1252 once read;
//       Left = 405                   #   escapes \r \n \t \" \\ \xHH
//       Color = $0080                # numbers: decimal or $hexadecimal
//       Font.Style = [fsBold]        # sets; identifiers for enumerations, colours and methods
//       OnCreate = FormCreate
//       Picture.Data = bytes { 89AB... }       # binary values in hexadecimal
//       Skin3rd = lines { "a=b" "c=d" }        # lists of texts
//       SkinStream = file "skin.bin"           # source layouts only: the build puts the bytes in
//       TLabel LabelNota { ... }
//     }
#include "base/Exception.h"
#include "toolkit/TypeInfo.h"

#include <string_view>
#include <vector>

namespace toolkit {

class ELayoutError : public base::Exception {
public:
    using base::Exception::Exception;
};

struct TLayoutValue {
    enum class Kind { Integer, String, Ident, Set, Bytes, Lines, File };
    Kind Type = Kind::Integer;
    int64_t Integer = 0;
    AnsiString Text;   // String, Ident, File (a path in UTF-8)
    TNameList Items;  // Set, Lines
    TBytes Bytes;
    friend bool operator==(const TLayoutValue&, const TLayoutValue&) = default;
};

struct TLayoutProperty {
    AnsiString Path;
    TLayoutValue Value;
    int Line = 0;
};

struct TLayoutNode {
    AnsiString ClassName;
    AnsiString Name;
    std::vector<TLayoutProperty> Properties;
    std::vector<TLayoutNode> Children;
    int Line = 0;
};

// Reads a layout; damaged text raises ELayoutError naming its line.
TLayoutNode ParseLayout(std::string_view text);
std::string WriteLayoutText(const TLayoutNode& node);

} // namespace toolkit
