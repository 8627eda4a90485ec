/*
 * Keeps directory items and the names index in step: Append adds to both, and Clear empties both
 * and resets the growth step.
 */
#include "zip/ZADirArray.h"

#include <algorithm>

namespace zip {

void TZADirArray::Reserve(int count) {
    if (size_t(count) <= FItems.capacity())
        return;
    // The step doubles before it is used, so the first Append reserves 1000 slots.
    FGrowStep = std::min(FGrowStep * 2, 10000);
    FItems.reserve(std::max(FItems.capacity() + size_t(FGrowStep), size_t(count)));
}

void TZADirArray::Append(TDirItem item) {
    Reserve(Count() + 1);
    FNames.Add(item.Name);
    FItems.push_back(std::move(item));
}

void TZADirArray::Clear() {
    FItems = {};
    FNames.Clear();
    FGrowStep = 500;
}

int TZADirArray::IndexOfName(std::u16string_view name) {
    return FNames.IndexOf(name);
}

} // namespace zip
