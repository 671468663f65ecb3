// The backend library's questions to the device: its id, the platform user, opening addresses.
#pragma once

#include <string>

namespace town {

class CirrantPlatform {
  public:
    // The device's unique id from the platform's device facts.
    static std::string DeviceID();
    // Whether the platform layer could open the address; this platform has no native handler, so
    // callers fall back to the system's address opener.
    static bool OpenURL(const std::string& url);
    // The display alias of the signed-in platform user; empty while none is signed in.
    static std::string PlatformUserAlias();
};

}  // namespace town
