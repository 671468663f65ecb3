// What is asked of the game's costumes: the records, the quest manager, the conditions and the
// resident states ask, the economy's costume manager answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace town {

class CostumeManager;
class Simulated;

// Service: a game's services.costumes (the game a record applies to, the quest manager's game,
// the game a condition is described in), a world's Simulation::services->costumes (the resident
// loader and the wish states). Without the service (a bare world) no costume is known, no
// resident changes costume, a resident wears no costume and its own wish table counts.
class CostumeService {
  public:
    // The localised-name key, portrait and wearer's did of a costume.
    struct CostumeFacts {
        std::string name;
        std::optional<std::string> portrait;
        int32_t unitDid = -1;
    };

    virtual ~CostumeService() = default;

    // Sets the resident's costume did and dresses it; false (nothing changed) for a costume the
    // manager does not know, or without a costume manager.
    virtual bool DressInCostume(Simulated& resident, int32_t costumeDid) = 0;
    // Each answers none for a costume the costume manager does not know, and while the game has
    // no costume manager.
    virtual std::optional<CostumeFacts> FindCostume(int32_t did) const = 0;
    // The name key of the costume.
    virtual std::optional<std::string> CostumeName(int32_t did) const = 0;
    // The costume manager the resident states read a costume and a unit's costumes from; null
    // without one.
    virtual const CostumeManager* Costumes() const = 0;
};

}  // namespace town
