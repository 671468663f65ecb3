// What the records, the quests and the resident states ask of a game's costumes: the economy's
// costume manager answers.
#pragma once

#include <cstdint>

namespace town {

class Simulated;

// Service: a game's services.costumes (the game a record applies to). Without it no resident
// changes costume.
class CostumeService {
  public:
    virtual ~CostumeService() = default;

    // Sets the resident's costume did and dresses it; false (nothing changed) for a costume the
    // manager does not know, or without a costume manager.
    virtual bool DressInCostume(Simulated& resident, int32_t costumeDid) = 0;
};

}  // namespace town
