// Decides which known account this device signs in with; its known-account record.
#pragma once

namespace town {

// The resolution itself and the record's fields come with the account resolution; callbacks
// already name both types.
class CirrantPlayerResolver {
  public:
    // One known account of this device.
    class CirrantPlayerData;
};

}  // namespace town
