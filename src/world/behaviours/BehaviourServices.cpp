/*
 * Puts a new BehaviourLoaders into the bundle's loaders, in place of what was there.
 */
#include "world/behaviours/BehaviourServices.h"

#include <memory>

#include "gamestate/GameServices.h"
#include "world/behaviours/BehaviourLoaders.h"

namespace town {

void InstallBehaviourServices(GameServices& services) {
    services.loaders = std::make_unique<BehaviourLoaders>();
}

}  // namespace town
