// The core's translations between login types, user-data keys and known-account abbreviations.
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"

namespace town {

std::optional<std::string> CirrantInternal::PlatformKeyWithLoginType(CirrantLoginType type,
                                                                     bool cirrantPlatformDefault) {
    switch (type) {
        case CirrantLoginType::Device:
            return "deviceId";
        case CirrantLoginType::GameCenter:
            return "gamecenterId";
        case CirrantLoginType::Facebook:
            return "facebookId";
        case CirrantLoginType::GoogleGS:
            return "googleId";
        case CirrantLoginType::Amazon:
            return "amazonId";
        default:
            break;
    }
    return cirrantPlatformDefault ? std::optional<std::string>("tag") : std::nullopt;
}

std::optional<std::string> CirrantInternal::PlatformKeyAbriviationWithLoginType(
    CirrantLoginType type, bool cirrantPlatformDefault) {
    switch (type) {
        case CirrantLoginType::GameCenter:
            return "gc1";
        case CirrantLoginType::Facebook:
            return "fb1";
        case CirrantLoginType::GoogleGS:
            return "gs1";
        case CirrantLoginType::Amazon:
            return "ac1";
        default:
            break;
    }
    return cirrantPlatformDefault ? std::optional<std::string>("tag") : std::nullopt;
}

CirrantLoginType CirrantInternal::PlatformKeyAbriviationWithTag(
    const std::optional<std::string>& text) {
    if (!text) return CirrantLoginType::Cirrant;
    const std::string_view piece = std::string_view(*text).substr(0, text->find(':'));
    if (piece == "fb1") return CirrantLoginType::Facebook;
    if (piece == "gc1") return CirrantLoginType::GameCenter;
    if (piece == "ac1") return CirrantLoginType::Amazon;
    if (piece == "gs1") return CirrantLoginType::GoogleGS;
    return CirrantLoginType::Cirrant;
}

bool CirrantInternal::ForceLoginWithSaveCredentials() {
    return CirrantInternalProperties::EnableDeveloperLogin() &&
           !CirrantInternalProperties::DeveloperLoginTag.value_or("").empty() &&
           !CirrantInternalProperties::DeveloperLoginPassword.value_or("").empty();
}

}  // namespace town
