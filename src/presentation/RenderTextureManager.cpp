/*
 * Draws subjects into square textures away from the main view. The constructor takes two layers
 * from the main camera and aims the batch's camera; AddSceneObject then registers a subject with a
 * texture of its own, and RenderEntry draws one entry through the camera rig the batch shares.
 */
#include "presentation/RenderTextureManager.h"

#include "platform/engine/Camera.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Transform.h"

namespace town {

RenderTextureManager::RenderTextureManager() {
    // Clears just these two bits of the mask. A main camera that appears later is not masked here.
    if (platform::Camera* mainCamera = platform::Camera::main()) {
        mainCamera->cullingMask &= ~(platform::LayerMask::MaskOf(RENDERTEXTURE_CAMERA_LAYER) |
                                     platform::LayerMask::MaskOf(RENDERTEXTURE_STAGING_LAYER));
    }
    renderTextureBatch = std::make_unique<ULRenderTextureBatch>(RENDERTEXTURE_CAMERA_LAYER);
    if (platform::SceneObject* rig = renderTextureBatch->CameraRig().RigSceneObject()) {
        // LookAt turns the rig from where it stands, so the position must be set first.
        rig->transform().SetPosition(RENDERTEXTURE_RIGCAM_POSITION);
        rig->transform().LookAt(SUBJECT_POSITION);
    }
}

ULRenderTextureBatchEntry* RenderTextureManager::AddSceneObject(
    platform::SceneObject* subject, ULRenderTextureCameraRig::RelativeCamDelegate theCamDelegate,
    const std::string& shaderIdentifier) {
    ULRenderTextureCameraRig::SetRenderLayer(subject, RENDERTEXTURE_STAGING_LAYER);
    auto target = std::make_shared<ULRenderTexture>(RENDERTEXTURE_SQUARE_SIZE, shaderIdentifier,
                                                    "RenderTexture" + std::to_string(entryCount));
    // Nothing lowers the count, so names run RenderTexture0, RenderTexture1 and so on.
    ++entryCount;
    return renderTextureBatch->AddEntry(subject, std::move(target), std::move(theCamDelegate));
}

void RenderTextureManager::RenderEntry(const ULRenderTextureBatchEntry& entry) {
    if (!entry.target) return;
    renderTextureBatch->CameraRig().RenderSubjectToTexture(entry.subject, *entry.target,
                                                           entry.camDelegate);
}

}  // namespace town
