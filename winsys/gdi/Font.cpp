#include "winsys/gdi/Font.h"

#include "winsys/gdi/FontFace.h"

#include <map>
#include <tuple>

namespace winsys {

namespace {

// Faces are loaded once per name, size and style and kept for the life of the process: windows
// make fonts for every paint, and a face is a file to open and parse.
std::shared_ptr<const FontFace> SharedFace(const LOGFONT& logFont) {
    using Key = std::tuple<std::string, int, bool, bool>;
    static std::map<Key, std::shared_ptr<const FontFace>> faces;
    Key key{base::LowerCase(logFont.lfFaceName), logFont.lfHeight, logFont.lfWeight >= 600, logFont.lfItalic};
    auto found = faces.find(key);
    if (found == faces.end())
        found = faces.emplace(key, std::make_shared<const FontFace>(logFont)).first;
    return found->second;
}

} // namespace

Font::Font() = default;

Font::Font(const LOGFONT& logFont) : FLogFont(logFont) {
}

const FontFace& Font::Face() const {
    if (!FFace)
        FFace = SharedFace(FLogFont);
    return *FFace;
}

} // namespace winsys
