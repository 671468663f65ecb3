#include "backend/accounts/CirrantPlatform.h"

#include "platform/services/DeviceFacts.h"

namespace town {

std::string CirrantPlatform::DeviceID() { return platform::DeviceFacts::UniqueId(); }

bool CirrantPlatform::OpenURL(const std::string& url) {
    (void)url;
    return false;
}

std::string CirrantPlatform::PlatformUserAlias() { return std::string(); }

}  // namespace town
