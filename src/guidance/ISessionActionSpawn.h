// What the guidance steps every frame on behalf of a running step: its visuals and listeners.
#pragma once

#include "guidance/SessionActionManager.h"

namespace town {

class Game;

class ISessionActionSpawn {
  public:
    virtual ~ISessionActionSpawn() = default;
    // KILL once the spawn is done; the manager then drops it.
    virtual SessionActionManager::SpawnReturnCode OnUpdate(Game& game) = 0;
    // Removes the spawn's visuals and listeners.
    virtual void Destroy() = 0;
};

}  // namespace town
