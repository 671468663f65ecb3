#include "presentation/DisplayControllerManager.h"

#include "world/grid/TerrainSlot.h"

namespace town {

DisplayControllerManager::DisplayControllerManager() { TerrainSlot::MakeRealtySignPrototype(this); }

}  // namespace town
