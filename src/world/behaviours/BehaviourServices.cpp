#include "world/behaviours/BehaviourServices.h"

#include <memory>

#include "gamestate/GameServices.h"
#include "world/behaviours/BehaviourWorldObjects.h"

namespace town {

void InstallBehaviourServices(GameServices& services) {
    services.worldObjects = std::make_unique<BehaviourWorldObjects>();
}

}  // namespace town
