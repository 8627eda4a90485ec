/*
 * Encodes skin images so TLZH can decode them. Each step asks a hash-chain match finder for the
 * longest earlier match at the current input position. If the match is longer than the threshold,
 * a copy-length symbol and a position are written; otherwise the byte is written as a literal.
 * Every consumed position is inserted into the chains. Symbols go through the same adaptive tree
 * the decoder keeps, which is updated after each symbol. Bits are packed most significant first
 * into the returned byte vector.
 */
#include "skin/LZHEncoder.h"

#include "skin/LZH.h"
#include "skin/LZHPositions.h"
#include "skin/LZHTree.h"

#include <algorithm>
#include <array>
#include <memory>

namespace skin {

namespace {

class TBitOutput {
public:
    explicit TBitOutput(std::vector<uint8_t>& bytes) : FBytes(bytes) {}

    void Put(uint32_t bits, int count) {
        for (int i = count - 1; i >= 0; --i)
            PutBit(int((bits >> i) & 1));
    }
    void PutBit(int bit) {
        // Bits accumulate from the right; after eight, the byte is appended and counting restarts.
        FByte = uint8_t((FByte << 1) | bit);
        if (++FCount == 8) {
            FBytes.push_back(FByte);
            FCount = 0;
        }
    }
    // The last byte is completed with zero bits.
    void Finish() {
        if (FCount > 0)
            FBytes.push_back(uint8_t(FByte << (8 - FCount)));
        FCount = 0;
    }

private:
    std::vector<uint8_t>& FBytes;
    uint8_t FByte = 0;
    int FCount = 0;
};

// Longest earlier match within the ring's reach, found through chains of positions that share
// their first three bytes.
class TMatchFinder {
public:
    static constexpr int MaxChain = 512;

    // FHead holds the newest position for each hash, and FPrevious links each position to the
    // previous one with the same hash; -1 ends a chain. The 32768-entry head table is put on the
    // heap.
    explicit TMatchFinder(std::span<const uint8_t> input)
        : FInput(input), FHead(std::make_unique<std::array<int32_t, HashSize>>()),
          FPrevious(input.size(), -1) {
        FHead->fill(-1);
    }

    struct Match {
        int Length = 0;
        int Distance = 0;
    };

    Match Find(size_t at) const {
        Match best;
        // Fewer than three bytes remain, so nothing can be hashed and no match is reported.
        if (at + 3 > FInput.size())
            return best;
        const size_t limit = std::min<size_t>(lzh::MaxMatch, FInput.size() - at);
        int candidate = (*FHead)[Hash(at)];
        // Chains run newest first, so among equal lengths the nearest candidate is kept. The walk
        // stops after 512 candidates, or at the first one beyond the ring's 4096-byte reach.
        for (int chain = 0; candidate >= 0 && chain < MaxChain; ++chain) {
            const size_t distance = at - size_t(candidate);
            if (distance > lzh::RingSize)
                break;
            size_t n = 0;
            // Hash collisions are harmless: the bytes are compared directly, and a match of two
            // bytes or fewer is written as literals.
            while (n < limit && FInput[size_t(candidate) + n] == FInput[at + n])
                ++n;
            if (int(n) > best.Length) {
                best = {int(n), int(distance)};
                if (n == limit)
                    break;
            }
            candidate = FPrevious[size_t(candidate)];
        }
        return best;
    }

    void Insert(size_t at) {
        if (at + 3 > FInput.size())
            return;
        const uint32_t h = Hash(at);
        FPrevious[at] = (*FHead)[h];
        (*FHead)[h] = int32_t(at);
    }

private:
    static constexpr size_t HashSize = 1 << 15;

    uint32_t Hash(size_t at) const {
        const uint32_t v = uint32_t(FInput[at]) | uint32_t(FInput[at + 1]) << 8 | uint32_t(FInput[at + 2]) << 16;
        // Multiplies the three bytes by a 32-bit constant and keeps the top 15 bits of the
        // product, which index the 1 << 15 heads.
        return (v * 2654435761u) >> 17;
    }

    std::span<const uint8_t> FInput;
    std::unique_ptr<std::array<int32_t, HashSize>> FHead;
    std::vector<int32_t> FPrevious;
};

class TSymbolWriter {
public:
    explicit TSymbolWriter(std::vector<uint8_t>& bytes) : FOut(bytes) {}

    // Symbols 0..255 are literals and 256..313 are copy lengths 3..60.
    void Symbol(int symbol) {
        // The code is the path from the root down to the leaf: gather it upwards, write it downwards.
        std::array<uint8_t, TLZHTree::T> path;
        int length = 0;
        // Climbs from the node holding the leaf up to the root, taking each node index's low bit
        // as its branch bit.
        for (int node = FTree.Parent(symbol + TLZHTree::T); node != TLZHTree::R; node = FTree.Parent(node))
            path[size_t(length++)] = uint8_t(node & 1);
        while (length > 0)
            FOut.PutBit(path[size_t(--length)]);
        FTree.Update(symbol);
    }

    void Position(int position) {
        const int upper = position >> 6;
        const int length = LZHPositionCodes.Length[size_t(upper)];
        // Example: position 100 has upper value 1, whose 4-bit code 0010 is left-aligned as 32, so
        // 0010 is written, then 100 & 63 = 36 as 100100.
        FOut.Put(uint32_t(LZHPositionCodes.Code[size_t(upper)] >> (8 - length)), length);
        FOut.Put(uint32_t(position & 0x3F), 6);
    }

    void Finish() { FOut.Finish(); }

private:
    TBitOutput FOut;
    TLZHTree FTree;
};

} // namespace

std::vector<uint8_t> TLZHEncoder::Encode(std::span<const uint8_t> input) {
    std::vector<uint8_t> bytes;
    bytes.reserve(input.size() / 4 + 16);
    TSymbolWriter writer(bytes);
    TMatchFinder finder(input);
    size_t at = 0;
    while (at < input.size()) {
        const TMatchFinder::Match match = finder.Find(at);
        // Copies of 3 bytes or more are written. Length 3 becomes symbol 256, and the distance is
        // stored minus one.
        if (match.Length > lzh::Threshold) {
            writer.Symbol(match.Length + 255 - lzh::Threshold);
            writer.Position(match.Distance - 1);
            // Every byte covered by the copy enters the chains so later matches can start inside
            // it.
            for (int k = 0; k < match.Length; ++k)
                finder.Insert(at++);
        } else {
            writer.Symbol(input[at]);
            finder.Insert(at++);
        }
    }
    // Zero padding is read back harmlessly, since the decoder stops at the given size.
    writer.Finish();
    return bytes;
}

} // namespace skin
