// The world's render-texture machinery: two layers kept from the main camera and one batch of
// characters rendered into textures by its own camera (apart from the toolkit's
// Quen::RenderTextureManager).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Vector3.h"
#include "presentation/ULRenderTextureBatch.h"

namespace town {

class RenderTextureManager {
  public:
    // The layer the off-screen camera renders.
    static constexpr int32_t RENDERTEXTURE_CAMERA_LAYER = 21;
    // Where subjects and the skeletons not shown wait; the main camera draws neither layer.
    static constexpr int32_t RENDERTEXTURE_STAGING_LAYER = 22;
    static constexpr float CAM_DISTANCE_TO_SUBJECT = 7.0f;
    static constexpr platform::Vector3 SUBJECT_POSITION{0.0f, 0.0f, 0.0f};
    static constexpr platform::Vector3 RENDERTEXTURE_RIGCAM_POSITION{0.0f, 0.0f, 7.0f};
    static constexpr int32_t RENDERTEXTURE_SQUARE_SIZE = 256;

    // Takes layers 21 and 22 from the main camera and makes the batch on layer 21, its camera
    // at (0, 0, 7) looking at the subject position.
    RenderTextureManager();

    // Parks the subject with its descendants on layer 22 and adds it with a new 256-pixel
    // texture whose material is "RenderTexture" + the number of subjects added before.
    ULRenderTextureBatchEntry* AddSceneObject(
        platform::SceneObject* subject,
        ULRenderTextureCameraRig::RelativeCamDelegate theCamDelegate,
        const std::string& shaderIdentifier);
    // Renders the entry's subject into its texture, its callback placing the camera.
    void RenderEntry(const ULRenderTextureBatchEntry& entry);

    ULRenderTextureBatch& Batch() { return *renderTextureBatch; }

  private:
    std::unique_ptr<ULRenderTextureBatch> renderTextureBatch;
    int32_t entryCount = 0;
};

}  // namespace town
