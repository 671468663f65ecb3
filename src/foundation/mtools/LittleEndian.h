// Little-endian byte order of fixed-size numbers, shared by the binary readers and writers.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace town {

class LittleEndian {
  public:
    // The unsigned integer as wide as T, which carries T's bits.
    template <class T>
    using Bits = std::conditional_t<
        sizeof(T) == 1, uint8_t,
        std::conditional_t<sizeof(T) == 2, uint16_t,
                           std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

    // Writes the sizeof(T) bytes of value to out, lowest first.
    template <class T>
    static void Encode(T value, uint8_t* out) {
        auto bits = std::bit_cast<Bits<T>>(value);
        for (size_t k = 0; k < sizeof(T); ++k) out[k] = static_cast<uint8_t>(bits >> (8 * k));
    }

    // The T whose sizeof(T) bytes, lowest first, start at in.
    template <class T>
    static T Decode(const uint8_t* in) {
        using U = Bits<T>;
        U bits = 0;
        for (size_t k = 0; k < sizeof(T); ++k) bits |= static_cast<U>(U{in[k]} << (8 * k));
        return std::bit_cast<T>(bits);
    }
};

}  // namespace town
