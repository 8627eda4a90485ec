/*
 * Keeps names, passed through WideLowerCase, in insertion order and finds them through a chained
 * hash built on the first IndexOf. Add keeps the hash in step while there are at most five names
 * per bucket. Past that, Add drops the hash so the next IndexOf builds a larger one, and Clear
 * drops it too.
 */
#include "zip/ZAHashedStringList.h"

#include "zip/ZAText.h"

#include <algorithm>

namespace zip {

// Buckets of chained nodes; a new node goes to the head of its chain.
class TZAHashedStringList::TZAStringHash {
public:
    explicit TZAStringHash(size_t bucketCount) : FBuckets(bucketCount) {}

    size_t BucketCount() const { return FBuckets.size(); }

    void Insert(const base::WideString& key, int index) {
        auto& head = FBuckets[Hash(key) % FBuckets.size()];
        // Inserting at the head puts the latest of equal names first, which is the one Find
        // returns.
        head = std::make_unique<THashItem>(THashItem{std::move(head), key, index});
    }

    int Find(std::u16string_view key) const {
        for (const THashItem* node = FBuckets[Hash(key) % FBuckets.size()].get(); node;
             node = node->Next.get())
            if (node->Key == key)
                return node->Index;
        return -1;
    }

private:
    struct THashItem {
        std::unique_ptr<THashItem> Next;
        base::WideString Key;
        int Index;
    };

    std::vector<std::unique_ptr<THashItem>> FBuckets;
};

TZAHashedStringList::TZAHashedStringList() = default;
TZAHashedStringList::~TZAHashedStringList() = default;

// Each ANSI byte is mixed in after a two-bit left rotation. For "ab", the hash is 0x61, then (0x61
// << 2) ^ 0x62 = 0x1E6.
uint32_t TZAHashedStringList::Hash(std::u16string_view key) {
    uint32_t hash = 0;
    for (unsigned char byte : base::WideToAnsi(key))
        hash = ((hash << 2) | (hash >> 30)) ^ byte;
    return hash;
}

void TZAHashedStringList::Add(std::u16string_view name) {
    FStrings.push_back(WideLowerCase(name));
    if (!FHash)
        return;
    // For example, with 1000 buckets the 5001st name drops the hash, and the next IndexOf builds
    // one with 5001 buckets.
    if (FStrings.size() > 5 * FHash->BucketCount())
        FHash.reset();
    else
        FHash->Insert(FStrings.back(), Count() - 1);
}

void TZAHashedStringList::Clear() {
    FStrings.clear();
    FHash.reset();
}

int TZAHashedStringList::IndexOf(std::u16string_view name) {
    if (!FHash) {
        FHash = std::make_unique<TZAStringHash>(std::max<size_t>(FStrings.size(), 1000));
        for (int i = 0; i < Count(); ++i)
            FHash->Insert(FStrings[size_t(i)], i);
    }
    return FHash->Find(WideLowerCase(name));
}

} // namespace zip
