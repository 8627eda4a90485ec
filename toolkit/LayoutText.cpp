/*
 * Turns layout text into a TLayoutNode tree and writes a tree back as text. Parser walks the text
 * by position with one character of lookahead. It counts lines as it skips space and comments, so
 * every ELayoutError names the line. Node calls Value for each "name = value" entry and calls
 * itself for each nested block. Texts are UTF-8 in the file and Windows-1252 in the tree: String
 * converts on reading and refuses characters with no Windows-1252 form, and Quote converts back on
 * writing, escaping bytes that would not survive.
 */
#include "toolkit/LayoutText.h"

#include "base/Format.h"

#include <cctype>

namespace toolkit {

namespace {

// The value of a hexadecimal digit in either case, else -1. Number also uses it for decimal digits
// and stops at the first one not below the base, so 'B' (11) ends a decimal number.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool IdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IdentChar(char c) {
    return IdentStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '.';
}

class Parser {
public:
    explicit Parser(std::string_view text) : FText(text) {}

    // Only space and comments may follow the root's closing brace.
    TLayoutNode Document() {
        TLayoutNode root = Node();
        SkipSpace();
        if (FPos < FText.size())
            Fail("text after the end of the layout");
        return root;
    }

private:
    [[noreturn]] void Fail(std::string_view what) {
        throw ELayoutError(base::Format("Layout line %d: %s", FLine, what));
    }

    void SkipSpace() {
        while (FPos < FText.size()) {
            char c = FText[FPos];
            if (c == '\n') {
                ++FLine;
                ++FPos;
            } else if (c == '#') {
                // A comment stops at the newline without taking it, so the next pass of the loop
                // counts the line.
                while (FPos < FText.size() && FText[FPos] != '\n')
                    ++FPos;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++FPos;
            } else {
                break;
            }
        }
    }

    // Leaves FPos on the character it returns, which Expect, Ident and the value readers rely on.
    // At the end of the text it gives '\0', which matches no expected character.
    char Peek() {
        SkipSpace();
        return FPos < FText.size() ? FText[FPos] : '\0';
    }

    void Expect(char c) {
        if (Peek() != c)
            Fail(base::Format("\"%s\" expected", std::string(1, c)));
        ++FPos;
    }

    AnsiString Ident() {
        if (!IdentStart(Peek()))
            Fail("a name expected");
        // Peek has already moved past space, so start is the first character of the name.
        size_t start = FPos;
        while (FPos < FText.size() && IdentChar(FText[FPos]))
            ++FPos;
        return AnsiString(FText.substr(start, FPos - start));
    }

    TLayoutNode Node() {
        TLayoutNode node;
        SkipSpace();
        // The node's line is that of its class name, taken after the leading space is skipped.
        node.Line = FLine;
        node.ClassName = Ident();
        node.Name = Ident();
        Expect('{');
        while (Peek() != '}') {
            // At the end of the text Peek returns '\0', which is not '}'. Without this check the
            // loop would go on to Ident and report a missing name instead of the missing brace.
            if (FPos >= FText.size())
                Fail("\"}\" expected");
            // Each entry starts with a name, and only what follows it tells a property ("Left =
            // 3") from a nested node ("TLabel L1 {"). Position and line are saved so a nested node
            // can be re-read from its class name.
            size_t mark = FPos;
            int line = FLine;
            AnsiString first = Ident();
            if (Peek() == '=') {
                ++FPos;
                node.Properties.push_back({first, Value(), line});
            } else {
                FPos = mark;
                // Peek may have counted newlines between the name and what follows, so the line
                // goes back with the position.
                FLine = line;
                node.Children.push_back(Node());
            }
        }
        // Takes the '}' that Peek left at FPos.
        ++FPos;
        return node;
    }

    TLayoutValue Value() {
        TLayoutValue v;
        // The first character chooses the kind: '"' a text, '[' a set, '-', '$' or a digit a
        // number, and anything else a name. The names bytes, lines and file open their own forms,
        // and any other name is kept as an Ident value.
        char c = Peek();
        if (c == '"') {
            v.Type = TLayoutValue::Kind::String;
            v.Text = String();
        } else if (c == '[') {
            v.Type = TLayoutValue::Kind::Set;
            ++FPos;
            // Items are names separated by commas. "[]" is an empty set, and a comma before ']' is
            // accepted, as in "[fsBold,]".
            while (Peek() != ']') {
                v.Items.push_back(Ident());
                if (Peek() == ',')
                    ++FPos;
                else if (Peek() != ']')
                    Fail("\",\" or \"]\" expected");
            }
            ++FPos;
        } else if (c == '-' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
            v.Type = TLayoutValue::Kind::Integer;
            v.Integer = Number();
        } else {
            AnsiString ident = Ident();
            if (ident == "bytes") {
                v.Type = TLayoutValue::Kind::Bytes;
                v.Bytes = Bytes();
            } else if (ident == "lines") {
                v.Type = TLayoutValue::Kind::Lines;
                Expect('{');
                // Texts follow one another with no separator until the closing brace.
                while (Peek() == '"')
                    v.Items.push_back(String());
                Expect('}');
            } else if (ident == "file") {
                v.Type = TLayoutValue::Kind::File;
                if (Peek() != '"')
                    Fail("a file name expected");
                // The path is read like any text and turned back into UTF-8, so Text holds it in
                // UTF-8.
                v.Text = base::AnsiToUtf8(String());
            } else {
                v.Type = TLayoutValue::Kind::Ident;
                v.Text = ident;
            }
        }
        return v;
    }

    int64_t Number() {
        // Called with FPos on the sign, the '$' or the first digit. For "-$1F": negative, base 16,
        // digits 1 and 15 give 31, and the result is -31.
        bool negative = FText[FPos] == '-';
        if (negative)
            ++FPos;
        int base = 10;
        if (FPos < FText.size() && FText[FPos] == '$') {
            base = 16;
            ++FPos;
        }
        size_t start = FPos;
        uint64_t value = 0;
        for (; FPos < FText.size(); ++FPos) {
            int d = HexDigit(FText[FPos]);
            if (d < 0 || d >= base)
                break;
            // Checked before multiplying, so value * base + d never wraps past UINT64_MAX.
            if (value > (UINT64_MAX - uint64_t(d)) / uint64_t(base))
                Fail("number too large");
            value = value * uint64_t(base) + uint64_t(d);
        }
        // A digit run followed by a name character is refused. "12A" stops at 'A' (10 is not below
        // base 10) and fails here, as do "-" and "$" with no digits.
        if (FPos == start || (FPos < FText.size() && IdentChar(FText[FPos])))
            Fail("a number expected");
        // The magnitude is limited to INT64_MAX, so the negation below cannot overflow and
        // INT64_MIN cannot be written.
        if (value > uint64_t(INT64_MAX))
            Fail("number too large");
        return negative ? -int64_t(value) : int64_t(value);
    }

    TBytes Bytes() {
        Expect('{');
        TBytes bytes;
        // Digits pair up high nibble first, with space and comments allowed anywhere between them,
        // so "8 9AB" gives 0x89, 0xAB.
        int high = -1;
        while (Peek() != '}') {
            int d = HexDigit(FText[FPos]);
            if (d < 0)
                Fail("a hexadecimal digit expected");
            ++FPos;
            if (high < 0) {
                high = d;
            } else {
                bytes.push_back(uint8_t(high * 16 + d));
                high = -1;
            }
        }
        // A lone digit left over at '}' cannot make a byte.
        if (high >= 0)
            Fail("odd number of hexadecimal digits");
        ++FPos;
        return bytes;
    }

    // A quoted UTF-8 text, given back in Windows-1252.
    AnsiString String() {
        // Skips the opening quote; callers only come here when Peek has shown one.
        ++FPos;
        std::string utf8;
        AnsiString result;
        // Converts the run of plain characters gathered so far. If converting the result back does
        // not give the same bytes, some character has no Windows-1252 form.
        auto flush = [&]() {
            AnsiString ansi = base::Utf8ToAnsi(utf8);
            if (base::AnsiToUtf8(ansi) != utf8)
                Fail("text with a character that Windows-1252 lacks");
            result += ansi;
            utf8.clear();
        };
        for (;;) {
            // A text must close on its own line.
            if (FPos >= FText.size() || FText[FPos] == '\n')
                Fail("unterminated text");
            char c = FText[FPos++];
            if (c == '"')
                break;
            if (c != '\\') {
                utf8 += c;
                continue;
            }
            if (FPos >= FText.size())
                Fail("unterminated text");
            char e = FText[FPos++];
            switch (e) {
            // These escapes end the current run and append their byte directly, so the run is
            // converted in pieces around them.
            case 'r': flush(); result += '\r'; break;
            case 'n': flush(); result += '\n'; break;
            case 't': flush(); result += '\t'; break;
            case '"': utf8 += '"'; break;
            case '\\': utf8 += '\\'; break;
            // \xHH puts one byte straight into the Windows-1252 result without UTF-8 decoding:
            // "\xE9" yields the single byte 0xE9.
            case 'x': {
                // Both digits must lie inside the text before either is read.
                int h = FPos + 1 < FText.size() ? HexDigit(FText[FPos]) : -1;
                int l = h >= 0 ? HexDigit(FText[FPos + 1]) : -1;
                if (l < 0)
                    Fail("\\x needs two hexadecimal digits");
                FPos += 2;
                flush();
                result += char(h * 16 + l);
                break;
            }
            default:
                Fail("unknown escape in text");
            }
        }
        flush();
        return result;
    }

    std::string_view FText;
    size_t FPos = 0;
    int FLine = 1;
};

// Writes a Windows-1252 text as a quoted UTF-8 text that String reads back to the same bytes.
// Control characters, 127 and any byte that does not survive conversion to UTF-8 and back are
// written as \xHH in upper-case hexadecimal, so byte 7 becomes "\x07".
std::string Quote(const AnsiString& ansi) {
    std::string out = "\"";
    for (unsigned char c : ansi) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 32 || c == 127 || base::Utf8ToAnsi(base::AnsiToUtf8(std::string(1, char(c)))) != std::string(1, char(c)))
                out += base::Format("\\x%s", std::string{"0123456789ABCDEF"[c >> 4], "0123456789ABCDEF"[c & 15]});
            else
                out += base::AnsiToUtf8(std::string(1, char(c)));
        }
    }
    return out + "\"";
}

// indent is that of the property's line. Bytes and lines put their contents two spaces deeper and
// their closing brace back at indent.
void WriteValue(std::string& out, const TLayoutValue& v, const std::string& indent) {
    switch (v.Type) {
    case TLayoutValue::Kind::Integer:
        out += std::to_string(v.Integer);
        break;
    case TLayoutValue::Kind::String:
        out += Quote(v.Text);
        break;
    case TLayoutValue::Kind::Ident:
        out += v.Text;
        break;
    case TLayoutValue::Kind::Set:
        out += "[";
        for (size_t i = 0; i < v.Items.size(); ++i)
            out += (i ? ", " : "") + v.Items[i];
        out += "]";
        break;
    case TLayoutValue::Kind::Bytes: {
        static const char hex[] = "0123456789ABCDEF";
        out += "bytes {";
        for (size_t i = 0; i < v.Bytes.size(); ++i) {
            // 32 bytes (64 digits) go on each line: 40 bytes give a line of 32 and a line of 8. No
            // bytes give "bytes {" and a closing brace on the next line.
            if (i % 32 == 0)
                out += "\n" + indent + "  ";
            out += hex[v.Bytes[i] >> 4];
            out += hex[v.Bytes[i] & 15];
        }
        out += "\n" + indent + "}";
        break;
    }
    case TLayoutValue::Kind::Lines:
        out += "lines {";
        for (const AnsiString& line : v.Items)
            out += "\n" + indent + "  " + Quote(line);
        out += "\n" + indent + "}";
        break;
    case TLayoutValue::Kind::File:
        // Text holds the path in UTF-8, while Quote takes Windows-1252 and writes UTF-8, so the
        // path is converted first.
        out += "file " + Quote(base::Utf8ToAnsi(v.Text));
        break;
    }
}

// Properties come before nested nodes, and each level is indented two more spaces. The Line fields
// are not written.
void WriteNode(std::string& out, const TLayoutNode& node, const std::string& indent) {
    out += indent + node.ClassName + " " + node.Name + " {\n";
    std::string inner = indent + "  ";
    for (const TLayoutProperty& p : node.Properties) {
        out += inner + p.Path + " = ";
        WriteValue(out, p.Value, inner);
        out += "\n";
    }
    for (const TLayoutNode& child : node.Children)
        WriteNode(out, child, inner);
    out += indent + "}\n";
}

} // namespace

TLayoutNode ParseLayout(std::string_view text) {
    return Parser(text).Document();
}

std::string WriteLayoutText(const TLayoutNode& node) {
    std::string out;
    WriteNode(out, node, "");
    return out;
}

} // namespace toolkit
