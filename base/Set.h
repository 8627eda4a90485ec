/*
 * Keeps a set of enumeration members as one 64-bit mask with a bit per member value, so union,
 * difference and intersection are single bitwise operations on two masks. Include and Exclude
 * change the set in place and return it for chaining; the operators return new sets.
 */
#pragma once
// Option sets: a set of the members of one enumeration (at most 64 members).
#include <cstdint>
#include <initializer_list>

namespace base {

template <class E>
class Set {
public:
    constexpr Set() = default;
    constexpr Set(std::initializer_list<E> members) {
        for (E m : members)
            FBits |= Bit(m);
    }

    constexpr bool Contains(E m) const { return (FBits & Bit(m)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr Set& Include(E m) { FBits |= Bit(m); return *this; }
    constexpr Set& Exclude(E m) { FBits &= ~Bit(m); return *this; }
    constexpr uint64_t Bits() const { return FBits; }

    friend constexpr Set operator+(Set a, Set b) { return FromBits(a.FBits | b.FBits); }
    friend constexpr Set operator-(Set a, Set b) { return FromBits(a.FBits & ~b.FBits); }
    friend constexpr Set operator*(Set a, Set b) { return FromBits(a.FBits & b.FBits); }
    friend constexpr bool operator==(Set a, Set b) = default;

private:
    // A member with underlying value 3 gives the mask 1 << 3, that is 8.
    static constexpr uint64_t Bit(E m) { return uint64_t(1) << static_cast<unsigned>(m); }
    static constexpr Set FromBits(uint64_t bits) {
        Set s;
        s.FBits = bits;
        return s;
    }

    uint64_t FBits = 0;
};

} // namespace base
