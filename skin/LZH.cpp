/*
 * Decodes skin images. Each symbol is read by walking the adaptive Huffman tree from its root one
 * input bit at a time, and the tree is updated after every symbol. A literal is written to the
 * output and to the ring. A copy symbol is followed by a position read through the fixed prefix
 * table, and it replays bytes already in the ring. Input bits come through a 64-bit buffer filled
 * from 8 KiB reads, and output bytes are written in 8 KiB chunks.
 */
#include "skin/LZH.h"

#include "skin/LZHPositions.h"
#include "skin/LZHTree.h"

#include <algorithm>
#include <array>
#include <new>

namespace skin {

namespace {

constexpr int ChunkSize = 8192;

// Bits most significant first; past the end of the input every byte reads as zero.
class TBitInput {
public:
    // The caller must keep n at most 57, since a refill leaves at least 57 bits buffered; the
    // decoder asks for at most 8.
    explicit TBitInput(base::TStream& stream) : FStream(stream) {}

    int Bit() {
        if (FCount == 0)
            Refill();
        --FCount;
        return int((FBits >> FCount) & 1);
    }

    int Bits(int n) {
        if (FCount < n)
            Refill();
        FCount -= n;
        return int((FBits >> FCount) & ((1u << n) - 1));
    }

private:
    void Refill() {
        // Bytes are added until more than 56 bits are buffered, which still fits 64 bits. Bits
        // shifted out at the top were already consumed.
        while (FCount <= 56) {
            if (FNext == FEnd && !Fetch()) {
                FBits <<= 8;
            } else {
                FBits = (FBits << 8) | *FNext++;
            }
            FCount += 8;
        }
    }

    // Once a read returns nothing, the stream is not read again and every later byte is zero.
    bool Fetch() {
        if (FExhausted)
            return false;
        const int64_t n = FStream.Read(FBuffer.data(), ChunkSize);
        FNext = FBuffer.data();
        FEnd = FNext + std::max<int64_t>(n, 0);
        FExhausted = n <= 0;
        return n > 0;
    }

    base::TStream& FStream;
    std::array<uint8_t, ChunkSize> FBuffer{};
    const uint8_t* FNext = nullptr;
    const uint8_t* FEnd = nullptr;
    bool FExhausted = false;
    uint64_t FBits = 0;
    int FCount = 0;
};

class TByteOutput {
public:
    explicit TByteOutput(base::TStream& stream) : FStream(stream) {}

    void Put(uint8_t c) {
        FBuffer[size_t(FUsed++)] = c;
        if (FUsed == ChunkSize)
            Flush();
    }
    // Also called once at the end of Decode for the partial last chunk; with nothing buffered it
    // writes zero bytes.
    void Flush() {
        FStream.WriteBuffer(FBuffer.data(), FUsed);
        FUsed = 0;
    }

private:
    base::TStream& FStream;
    std::array<uint8_t, ChunkSize> FBuffer{};
    int FUsed = 0;
};

} // namespace

struct TLZH::TState {
    TLZHTree Tree;
    std::array<uint8_t, lzh::RingSize> Ring{};
};

TLZH::TLZH() {
    try {
        // Failure to allocate the tree and ring is reported as the unit's own exception rather
        // than std::bad_alloc.
        FState = std::make_unique<TState>();
    } catch (const std::bad_alloc&) {
        throw ElzhException(SLZHNoMemory);
    }
}

TLZH::~TLZH() = default;

void TLZH::Decode(base::TStream& input, base::TStream& output, int64_t size) {
    // A fresh tree and ring for every call, so one object can decode several images in turn.
    FState->Tree = TLZHTree();
    TLZHTree& tree = FState->Tree;
    uint8_t* ring = FState->Ring.data();
    std::fill(ring, ring + lzh::RingStart, lzh::RingFill);
    std::fill(ring + lzh::RingStart, ring + lzh::RingSize, 0);
    constexpr int mask = lzh::RingSize - 1;

    TBitInput in(input);
    TByteOutput out(output);
    int r = lzh::RingStart;
    int64_t written = 0;
    while (written < size) {
        // Inner nodes hold the index of their first child, and the bit picks it or the next one.
        // Indexes of T and above are leaves holding symbol + T.
        int node = tree.Son(TLZHTree::R);
        while (node < TLZHTree::T)
            node = tree.Son(node + in.Bit());
        const int symbol = node - TLZHTree::T;
        tree.Update(symbol);
        if (symbol < 256) {
            out.Put(uint8_t(symbol));
            ring[r] = uint8_t(symbol);
            r = (r + 1) & mask;
            ++written;
            continue;
        }
        // The first 8 bits hold the position code plus some low bits; LengthOf - 2 more bits
        // complete code + 6 bits. For a 3-bit code, 1 more bit is read, giving 9 bits whose low 6
        // are the position's low bits.
        int b = in.Bits(8);
        const int upper = LZHPositionCodes.UpperOf[size_t(b)];
        const int extra = LZHPositionCodes.LengthOf[size_t(b)] - 2;
        b = (b << extra) | in.Bits(extra);
        const int position = (upper << 6) | (b & 0x3F);
        // The stored position is the distance minus one, so position 0 copies from the byte just
        // written. Copies may overlap the bytes they produce because they go one byte at a time.
        const int from = r - position - 1;
        // A damaged stream may ask for more than the size; the output never exceeds it.
        const int64_t length = std::min<int64_t>(symbol - 255 + lzh::Threshold, size - written);
        for (int k = 0; k < length; ++k) {
            const uint8_t c = ring[(from + k) & mask];
            out.Put(c);
            ring[r] = c;
            r = (r + 1) & mask;
        }
        written += length;
    }
    out.Flush();
}

} // namespace skin
