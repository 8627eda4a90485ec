/*
 * Builds message text in one pass over the format, copying characters and replacing each
 * recognised directive with the next argument in order; numbers are written with to_chars.
 */
#include "base/Format.h"

#include <charconv>

namespace base {
namespace {

std::string NumberText(const FormatArg& arg, char directive) {
    if (arg.IsText())
        return std::string(arg.Text());
    char buffer[32];
    const auto value = arg.Number();
    std::to_chars_result result;
    switch (directive) {
    case 'u':
        // A negative value is read as unsigned 64-bit: -1 gives 18446744073709551615.
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint64_t>(value));
        break;
    case 'x':
        // Lower-case digits without a prefix: 255 gives "ff".
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint64_t>(value), 16);
        break;
    default:
        // 32 bytes hold any 64-bit number in decimal, which takes at most 20 characters.
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
        break;
    }
    return std::string(buffer, result.ptr);
}

} // namespace

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 32);
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A '%' at the very end is copied as it is.
        if (c != '%' || i + 1 == format.size()) {
            out.push_back(c);
            continue;
        }
        const char directive = format[i + 1];
        if (directive == '%') {
            out.push_back('%');
            ++i;
        } else if ((directive == 's' || directive == 'd' || directive == 'u' || directive == 'x') &&
                   next != args.end()) {
            const FormatArg& arg = *next++;
            out += directive == 's' && arg.IsText() ? std::string(arg.Text()) : NumberText(arg, directive);
            ++i;
        } else {
            // An unknown directive, or one left without an argument, keeps its '%' and the next
            // character is copied on the next pass, so "%q" stays "%q"; surplus arguments are
            // ignored.
            out.push_back(c);
        }
    }
    return out;
}

} // namespace base
