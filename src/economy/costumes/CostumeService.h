// The game's costumes: the resident states ask, the economy's costume manager answers.
#pragma once

namespace town {

class CostumeManager;

// Service: a world's Simulation::services->costumes. Without the service (a bare world) a
// resident wears no costume and its own wish table counts.
class CostumeService {
  public:
    virtual ~CostumeService() = default;

    // The costume manager the resident states read a costume and a unit's costumes from; null
    // without one.
    virtual const CostumeManager* Costumes() const = 0;
};

}  // namespace town
