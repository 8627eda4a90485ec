#pragma once
#include "zip/DirItem.h"
#include "zip/ZAHashedStringList.h"

#include <vector>

namespace zip {

// The directory items of an archive, with every name also held lower-cased in a names index at
// the same position.
class TZADirArray {
public:
    int Count() const { return int(FItems.size()); }
    TDirItem& operator[](int index) { return FItems[size_t(index)]; }
    const TDirItem& operator[](int index) const { return FItems[size_t(index)]; }

    void Append(TDirItem item);
    // Makes room for count items without adding any.
    void Reserve(int count);
    void Clear();
    // Position of the item called name, ignoring case, or -1.
    int IndexOfName(std::u16string_view name);

    auto begin() { return FItems.begin(); }
    auto end() { return FItems.end(); }

private:
    std::vector<TDirItem> FItems;
    TZAHashedStringList FNames;
    // Allocation grows by a step that doubles from 500 up to 10000.
    int FGrowStep = 500;
};

} // namespace zip
