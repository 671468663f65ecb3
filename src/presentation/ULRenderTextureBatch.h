// A list of subjects rendered into their textures by one off-screen camera rig.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "presentation/ULRenderTextureBatchEntry.h"
#include "presentation/ULRenderTextureCameraRig.h"

namespace town {

class ULRenderTextureBatch {
  public:
    // An empty list and a rig rendering workingLayer.
    explicit ULRenderTextureBatch(int32_t workingLayer);

    // Appends an entry for a texture made elsewhere.
    ULRenderTextureBatchEntry* AddEntry(platform::SceneObject* subject,
                                        std::shared_ptr<ULRenderTexture> target,
                                        ULRenderTextureCameraRig::RelativeCamDelegate camDelegate);
    // Appends an entry with a new texture of that side whose material is named after the
    // subject + "_material".
    ULRenderTextureBatchEntry* AddEntry(platform::SceneObject* subject, int32_t squareSize,
                                        const std::string& shaderIdentifier,
                                        ULRenderTextureCameraRig::RelativeCamDelegate camDelegate);
    // Renders every entry in order, each with its callback only when useCamDelegate is set.
    void BatchUpdate(bool useCamDelegate);

    ULRenderTextureCameraRig& CameraRig() const { return *renderTextureCameraRig; }
    // Entries keep their address for the batch's life.
    const std::vector<std::unique_ptr<ULRenderTextureBatchEntry>>& BatchList() const {
        return batchList;
    }

  private:
    std::vector<std::unique_ptr<ULRenderTextureBatchEntry>> batchList;
    std::unique_ptr<ULRenderTextureCameraRig> renderTextureCameraRig;
};

}  // namespace town
