#pragma once
// The fixed prefix code of a copy's upper six position bits. Positions near the write point are
// the most common, so they get the short codes: one code of 3 bits, three of 4, eight of 5, twelve
// of 6, twenty-four of 7 and sixteen of 8, assigned in order (a canonical code).
#include <array>
#include <cstdint>

namespace skin {

struct TLZHPositionCodes {
    // For each of the 64 upper values: its code, left-aligned in 8 bits, and the code's length.
    std::array<uint8_t, 64> Code{};
    std::array<uint8_t, 64> Length{};
    // For each byte whose leading bits hold a code: the upper value and the code's length.
    std::array<uint8_t, 256> UpperOf{};
    std::array<uint8_t, 256> LengthOf{};
};

constexpr TLZHPositionCodes MakeLZHPositionCodes() {
    constexpr int counts[][2] = {{3, 1}, {4, 3}, {5, 8}, {6, 12}, {7, 24}, {8, 16}};
    TLZHPositionCodes codes;
    int upper = 0, next = 0;
    for (const auto& [length, count] : counts) {
        for (int n = 0; n < count; ++n, ++upper) {
            codes.Code[size_t(upper)] = uint8_t(next);
            codes.Length[size_t(upper)] = uint8_t(length);
            const int span = 256 >> length;
            for (int b = next; b < next + span; ++b) {
                codes.UpperOf[size_t(b)] = uint8_t(upper);
                codes.LengthOf[size_t(b)] = uint8_t(length);
            }
            next += span;
        }
    }
    return codes;
}

inline constexpr TLZHPositionCodes LZHPositionCodes = MakeLZHPositionCodes();

} // namespace skin
