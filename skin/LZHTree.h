#pragma once
// The adaptive Huffman tree shared by the skin image's decoder and its encoder: both sides update
// it the same way after every symbol, so they always agree on the codes.
#include <array>
#include <cstddef>
#include <cstdint>

namespace skin {

class TLZHTree {
public:
    static constexpr int NChar = 314;          // 256 literals and 58 copy lengths (3..60)
    static constexpr int T = 2 * NChar - 1;    // nodes
    static constexpr int R = T - 1;            // the root
    static constexpr uint16_t MaxFreq = 0x8000; // the root's frequency that triggers a rebuild

    TLZHTree();

    // Counts one more occurrence of the symbol, keeping frequencies in ascending node order.
    void Update(int symbol);

    // Node links: Son(node) is the first of a node's two children, or symbol + T for a leaf;
    // Parent(symbol + T) is the node holding that symbol's leaf.
    int Son(int node) const { return FSon[size_t(node)]; }
    int Parent(int node) const { return FParent[size_t(node)]; }

private:
    void Rebuild();

    std::array<uint16_t, T + 1> FFreq{}; // with a sentinel at T
    std::array<int16_t, T + NChar> FParent{};
    std::array<int16_t, T> FSon{};
};

} // namespace skin
