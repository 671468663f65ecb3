// How a backend player signed in.
#pragma once

#include <cstdint>

namespace town {

enum class CirrantLoginType : int32_t {
    Device = 0,
    Cirrant = 1,
    GameCenter = 2,
    Facebook = 3,
    GoogleGS = 4,
    Amazon = 5,
    Email = 6,
};

// The type's name as log lines show it; "Unknown" for a number that names no type.
inline const char* CirrantLoginTypeName(CirrantLoginType type) {
    switch (type) {
        case CirrantLoginType::Device:
            return "Device";
        case CirrantLoginType::Cirrant:
            return "Cirrant";
        case CirrantLoginType::GameCenter:
            return "GameCenter";
        case CirrantLoginType::Facebook:
            return "Facebook";
        case CirrantLoginType::GoogleGS:
            return "GoogleGS";
        case CirrantLoginType::Amazon:
            return "Amazon";
        case CirrantLoginType::Email:
            return "Email";
    }
    return "Unknown";
}

}  // namespace town
