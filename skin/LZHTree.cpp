/*
 * Keeps the adaptive Huffman tree as arrays of node counts, first-child links and parent links.
 * The counts stay in ascending order by node index, so an incremented node only ever moves to a
 * higher index. Update climbs from a symbol's leaf to the root, incrementing each node and
 * swapping it past nodes it now outweighs. Before the root's count reaches MaxFreq, Rebuild halves
 * every leaf count and rebuilds the inner nodes.
 */
#include "skin/LZHTree.h"

#include <algorithm>

namespace skin {

TLZHTree::TLZHTree() {
    // Every symbol starts with count 1; a leaf is marked by a Son value of T or more.
    for (int i = 0; i < NChar; ++i) {
        FFreq[size_t(i)] = 1;
        FSon[size_t(i)] = int16_t(i + T);
        FParent[size_t(i + T)] = int16_t(i);
    }
    // Pairs nodes (0,1), (2,3) and so on into new nodes from NChar upward; the last one made is
    // the root R.
    for (int i = 0, j = NChar; j <= R; i += 2, ++j) {
        FFreq[size_t(j)] = uint16_t(FFreq[size_t(i)] + FFreq[size_t(i + 1)]);
        FSon[size_t(j)] = int16_t(i);
        FParent[size_t(i)] = FParent[size_t(i + 1)] = int16_t(j);
    }
    // The sentinel above every real count stops Update's scan for the swap target at T.
    FFreq[T] = 0xFFFF;
    // Update's climb ends when it reaches 0, the value given as the root's parent.
    FParent[R] = 0;
}

void TLZHTree::Rebuild() {
    // Leaves move to the front in node order with their counts halved (rounded up).
    int j = 0;
    for (int i = 0; i < T; ++i) {
        if (FSon[size_t(i)] >= T) {
            FFreq[size_t(j)] = uint16_t((FFreq[size_t(i)] + 1) / 2);
            FSon[size_t(j)] = FSon[size_t(i)];
            ++j;
        }
    }
    // Each new inner node joins the next two nodes and is inserted where its count keeps the order.
    for (int i = 0, node = NChar; node < T; i += 2, ++node) {
        const uint16_t f = uint16_t(FFreq[size_t(i)] + FFreq[size_t(i + 1)]);
        int k = node - 1;
        // Scans back to the first node not above f; a count equal to earlier ones is placed after
        // them.
        while (f < FFreq[size_t(k)])
            --k;
        ++k;
        std::copy_backward(FFreq.begin() + k, FFreq.begin() + node, FFreq.begin() + node + 1);
        FFreq[size_t(k)] = f;
        std::copy_backward(FSon.begin() + k, FSon.begin() + node, FSon.begin() + node + 1);
        FSon[size_t(k)] = int16_t(i);
    }
    // A leaf child gets its single parent entry at Son; an inner node's two children at Son and
    // Son + 1 both point back.
    for (int i = 0; i < T; ++i) {
        const int k = FSon[size_t(i)];
        if (k >= T)
            FParent[size_t(k)] = int16_t(i);
        else
            FParent[size_t(k)] = FParent[size_t(k + 1)] = int16_t(i);
    }
}

void TLZHTree::Update(int symbol) {
    if (FFreq[R] == MaxFreq)
        Rebuild();
    int c = FParent[size_t(symbol + T)];
    do {
        const uint16_t k = ++FFreq[size_t(c)];
        // Example: counts 1, 1, 2 at c, c+1, c+2. Node c becomes 2, which exceeds c+1 but not c+2,
        // so c and c+1 swap their counts and subtrees, and the climb continues from c+1.
        if (k > FFreq[size_t(c + 1)]) {
            // Swap with the last node whose count is still below the new one.
            int l = c + 1;
            while (k > FFreq[size_t(l + 1)])
                ++l;
            FFreq[size_t(c)] = FFreq[size_t(l)];
            FFreq[size_t(l)] = k;
            const int i = FSon[size_t(c)];
            FParent[size_t(i)] = int16_t(l);
            if (i < T)
                FParent[size_t(i + 1)] = int16_t(l);
            const int j = FSon[size_t(l)];
            FSon[size_t(l)] = int16_t(i);
            FParent[size_t(j)] = int16_t(c);
            if (j < T)
                FParent[size_t(j + 1)] = int16_t(c);
            FSon[size_t(c)] = int16_t(j);
            c = l;
        }
        c = FParent[size_t(c)];
    } while (c != 0);
}

} // namespace skin
