#include "world/behaviours/BehaviourServices.h"

#include "world/behaviours/KindStatesRegistration.h"

namespace town {

void InstallBehaviourRegistries() { RegisterKindStates(); }

}  // namespace town
