#pragma once
// Type-safe composition of the system's message texts, which use "%s", "%d", "%u", "%x" and "%%".
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace base {

class FormatArg {
public:
    FormatArg(std::string_view text) : FText(text), FIsText(true) {}
    FormatArg(const std::string& text) : FText(text), FIsText(true) {}
    FormatArg(const char* text) : FText(text), FIsText(true) {}
    template <std::integral T>
    FormatArg(T value) : FNumber(static_cast<int64_t>(value)), FIsText(false) {}

    std::string_view Text() const { return FText; }
    int64_t Number() const { return FNumber; }
    bool IsText() const { return FIsText; }

private:
    std::string_view FText;
    int64_t FNumber = 0;
    bool FIsText;
};

// Each "%s" takes a text, each "%d" a signed, "%u" an unsigned and "%x" a hexadecimal number
// (a text given for a number is inserted as it is); a directive without an argument stays as written.
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatText(format, {FormatArg(args)...});
}

} // namespace base
