// The backend library's own settings: here, the switch that turns payload encryption on.
#pragma once

#include <cstdint>

namespace town {

class CirrantInternalProperties {
  public:
    // Handshake, encrypting modules and deciphered replies; off until switched on.
    static bool SecureCommunication() { return (mSettings & kSecureCommunicationBit) != 0; }
    static void SecureCommunication(bool on) {
        mSettings =
            on ? (mSettings | kSecureCommunicationBit) : (mSettings & ~kSecureCommunicationBit);
    }

  private:
    static constexpr uint32_t kSecureCommunicationBit = 1u << 10;
    // One bit per on/off switch.
    static inline uint32_t mSettings = 0;
};

}  // namespace town
