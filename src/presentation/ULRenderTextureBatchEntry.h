// One subject of a render batch: what is rendered, into which texture, and how the camera is
// placed for it.
#pragma once

#include <memory>

#include "platform/engine/SceneObject.h"
#include "presentation/ULRenderTexture.h"
#include "presentation/ULRenderTextureCameraRig.h"

namespace town {

class ULRenderTextureBatchEntry {
  public:
    platform::SceneObject* subject = nullptr;
    std::shared_ptr<ULRenderTexture> target;
    ULRenderTextureCameraRig::RelativeCamDelegate camDelegate;
};

}  // namespace town
