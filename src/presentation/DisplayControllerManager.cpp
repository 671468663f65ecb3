/*
 * Sets up the realty sign prototype during construction and creates the render texture manager on
 * the first request, handing out that same one afterwards.
 */
#include "presentation/DisplayControllerManager.h"

#include "presentation/RenderTextureManager.h"
#include "world/grid/TerrainSlot.h"

namespace town {

DisplayControllerManager::DisplayControllerManager() { TerrainSlot::MakeRealtySignPrototype(this); }

DisplayControllerManager::~DisplayControllerManager() = default;

RenderTextureManager& DisplayControllerManager::RenderTextures() {
    if (!renderTextureManager) renderTextureManager = std::make_unique<RenderTextureManager>();
    return *renderTextureManager;
}

}  // namespace town
