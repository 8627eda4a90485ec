/*
 * Rejects an entry name that is absolute, starts with a drive colon, or has ".." segments that at
 * some point outnumber the real segments before them.
 */
#include "zip/ZAPaths.h"

namespace zip {

bool LeadsOutside(std::u16string_view name) {
    if (!name.empty() && name.front() == u'/')
        return true;
    if (name.size() >= 2 && name[1] == u':')
        return true;
    int depth = 0;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find(u'/', start);
        if (end == std::u16string_view::npos)
            end = name.size();
        const std::u16string_view segment = name.substr(start, end - start);
        // The check runs at each "..": "a/../../b" reaches -1 at the second one, even though "b"
        // would climb back.
        if (segment == u"..") {
            if (--depth < 0)
                return true;
        } else if (!segment.empty() && segment != u".") {
            ++depth;
        }
        start = end + 1;
    }
    return false;
}

} // namespace zip
