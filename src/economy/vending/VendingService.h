// What the restock record asks of a vendor: the economy's vending decorator answers.
#pragma once

#include <cstdint>

namespace town {

class Simulated;

// Service: a game's services.vending (the game a record applies to). Without it no vendor
// restocks.
class VendingService {
  public:
    virtual ~VendingService() = default;

    // Sets a vendor's restock time; false for an object that does not vend.
    virtual bool SetRestockTime(Simulated& vendor, uint64_t restockTime) = 0;
};

}  // namespace town
