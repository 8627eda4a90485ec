/*
 * Turns a shortcut request into a desktop entry file. The ".lnk" path becomes a ".desktop" path,
 * and the entry's Name is that file name without its ending. Exec is the quoted target followed by
 * the raw arguments, and every value is escaped before the file is written and made executable.
 */
#include "platform/DesktopEntry.h"

#include "base/Text.h"
#include "platform/FileSystem.h"

#include <fstream>
#include <sys/stat.h>

namespace platform {
namespace {

constexpr std::string_view kLinkEnding = ".lnk";
constexpr std::string_view kEntryEnding = ".desktop";

bool EndsWithIgnoringCase(const std::string& text, std::string_view ending) {
    return text.size() >= ending.size() && base::SameText(std::string_view(text).substr(text.size() - ending.size()), ending);
}

// Exec quoting: the program path in double quotes, with ", `, $ and \ escaped by a backslash;
// a literal "%" is written "%%".
std::string QuoteExecArgument(const std::string& text) {
    // Example: target /opt/a$b becomes "/opt/a\$b", and 50% becomes "50%%".
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out.push_back('\\');
        if (c == '%')
            out.push_back('%');
        out.push_back(c);
    }
    return out + "\"";
}

// Values of a desktop entry escape backslashes and line breaks.
std::string EscapeValue(const std::string& text) {
    // Applied on top of the Exec quoting, so the backslash in \$ is doubled again on the written
    // line.
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out.push_back(c);
    }
    return out;
}

} // namespace

// Case-insensitive: "Tool.LNK" becomes "Tool.desktop"; any other ending is returned unchanged.
std::string DesktopEntryPath(const std::string& linkPath) {
    if (EndsWithIgnoringCase(linkPath, kLinkEnding))
        return linkPath.substr(0, linkPath.size() - kLinkEnding.size()) + std::string(kEntryEnding);
    return linkPath;
}

bool WriteDesktopEntry(const std::string& linkPath, const std::string& target, const std::string& arguments,
                       const std::string& workingFolder) {
    const std::string path = DesktopEntryPath(linkPath);
    // Name is the path's file name as ExtractFileName gives it, less a ".desktop" ending of any
    // case.
    std::string name = ExtractFileName(path);
    if (EndsWithIgnoringCase(name, kEntryEnding))
        name.resize(name.size() - kEntryEnding.size());
    std::string exec = QuoteExecArgument(target);
    // Arguments are appended as given, with no quoting of their own; only EscapeValue touches
    // them.
    if (!arguments.empty())
        exec += " " + arguments;
    {
        // The stream is scoped so that it closes before chmod; an existing file is truncated.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "[Desktop Entry]\n"
            << "Type=Application\n"
            << "Name=" << EscapeValue(name) << "\n"
            << "Exec=" << EscapeValue(exec) << "\n"
            << "Path=" << EscapeValue(workingFolder) << "\n"
            << "Terminal=false\n";
        // A stream that failed to open also fails here, so an unwritable path returns false.
        if (!out.flush())
            return false;
    }
    // 0755 lets the owner write the file and lets everyone read and run it; a chmod failure
    // returns false.
    return ::chmod(path.c_str(), 0755) == 0;
}

} // namespace platform
