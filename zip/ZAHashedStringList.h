#pragma once
#include "base/Text.h"

#include <memory>
#include <vector>

namespace zip {

// A list of names, kept lower-cased, with a hash index built on the first lookup.
class TZAHashedStringList {
public:
    TZAHashedStringList();
    ~TZAHashedStringList();

    int Count() const { return int(FStrings.size()); }
    const base::WideString& operator[](int index) const { return FStrings[size_t(index)]; }
    void Add(std::u16string_view name);
    void Clear();
    // Position of a name equal to name ignoring case (the latest added of equal names), or -1.
    int IndexOf(std::u16string_view name);

    // The hash of a key over its ANSI bytes.
    static uint32_t Hash(std::u16string_view key);

private:
    class TZAStringHash;

    std::vector<base::WideString> FStrings;
    std::unique_ptr<TZAStringHash> FHash;
};

} // namespace zip
