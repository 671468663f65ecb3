#include "world/behaviours/BehaviourServices.h"

#include <memory>

#include "gamestate/GameServices.h"
#include "world/behaviours/BehaviourWorldObjects.h"
#include "world/behaviours/KindStatesRegistration.h"

namespace town {

void InstallBehaviourServices(GameServices& services) {
    services.worldObjects = std::make_unique<BehaviourWorldObjects>();
}

void InstallBehaviourRegistries() { RegisterKindStates(); }

}  // namespace town
