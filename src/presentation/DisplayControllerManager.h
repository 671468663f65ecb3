// The shared display services of one entity registry, handed to display controller clones.
#pragma once

#include <memory>

#include "presentation/SkeletonCollection.h"

namespace town {

class RenderTextureManager;

// One per entity registry; display controller clones reach its shared services through it.
class DisplayControllerManager {
  public:
    // Makes the expansion slots' for-sale sign prototype.
    DisplayControllerManager();
    DisplayControllerManager(const DisplayControllerManager&) = delete;
    DisplayControllerManager& operator=(const DisplayControllerManager&) = delete;
    ~DisplayControllerManager();

    // Characters rendered into textures: the manager is made on first use, so a world that
    // shows none keeps no off-screen camera; the skeletons are shared by every render-texture
    // doll of this manager.
    RenderTextureManager& RenderTextures();
    SkeletonCollection skeletons;

  private:
    std::unique_ptr<RenderTextureManager> renderTextureManager;
};

}  // namespace town
