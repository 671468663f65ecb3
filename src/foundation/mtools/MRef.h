// How the MTools containers hold an element type: numbers, enums and text by value, every other
// class by shared handle (an empty handle is the null reference, "same reference" is identity).
#pragma once

#include <memory>
#include <string>
#include <type_traits>

namespace town {

template <class T>
inline constexpr bool MHeldByValue =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

// The slot type of an MTools container of T.
template <class T>
using MRef = std::conditional_t<MHeldByValue<T>, T, std::shared_ptr<T>>;

// Whether an element is the null reference; a value-held element never is.
template <class T>
bool MIsNull(const MRef<T>& element) {
    if constexpr (MHeldByValue<T>) {
        return false;
    } else {
        return element == nullptr;
    }
}

}  // namespace town
