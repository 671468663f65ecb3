// The off-screen camera that renders one subject at a time into a render texture, and the
// layer moves that hide objects from the main camera.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "presentation/ULRenderTexture.h"

namespace town {

class ULRenderTextureCameraRig {
  public:
    // Places the camera for one subject.
    using RelativeCamDelegate = std::function<void(platform::SceneObject*, platform::Camera*)>;

    // The rig "ULRenderTextureCameraRig" (not registered with the game's scene objects): its
    // camera is off, so it renders only when asked, has no target, clears to transparent black
    // and draws nothing until a layer is set.
    ULRenderTextureCameraRig();
    explicit ULRenderTextureCameraRig(int32_t layer);
    ~ULRenderTextureCameraRig();
    ULRenderTextureCameraRig(const ULRenderTextureCameraRig&) = delete;
    ULRenderTextureCameraRig& operator=(const ULRenderTextureCameraRig&) = delete;

    int32_t Layer() const { return layer; }
    // The rig camera draws exactly this layer and the main camera no longer does; the old
    // layer goes back to the main camera.
    void SetLayer(int32_t value);

    // Moves the subject with its descendants to the rig's layer, renders it once into the
    // texture (the callback places the camera first) and puts them back on the subject's layer.
    void RenderSubjectToTexture(platform::SceneObject* subject,
                                const ULRenderTexture& renderTexture,
                                const RelativeCamDelegate& camDelegate);

    platform::SceneObject* RigSceneObject() const { return rig.get(); }
    platform::Camera* RigCamera() const { return camera; }

    // The layer of the object and of every descendant, depth first.
    static void SetRenderLayer(platform::SceneObject* subject, int32_t layer);

  private:
    platform::SceneObjectPtr rig;
    platform::Camera* camera = nullptr;
    int32_t layer = 0;
};

}  // namespace town
