// A quad sprite whose picture is a skinned character rendered into a texture each frame.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"
#include "presentation/AnimationGroupManager.h"
#include "presentation/BasicSprite.h"
#include "presentation/ULAnimController.h"
#include "presentation/ULRenderTextureBatchEntry.h"

namespace town {

class DisplayControllerManager;

class PaperdollRenderTexture : public BasicSprite {
  public:
    static constexpr int32_t PAPERDOLL_RENDERTEXTURE_NUM_LODS = 2;
    static constexpr int32_t PAPERDOLL_RENDERTEXTURE_MAX_LOD = 1;
    static constexpr const char* RENDERTEXTURE_SHADER = "Unlit/TransparentTint";
    // Orthographic size at or above which the texture keeps its last picture.
    static constexpr float LOD_1_ORTHOGRAPHIC_SIZE = 200.0f;

    // A prototype: a quad of that centre and size without material or texture.
    PaperdollRenderTexture(platform::Vector2 center, float width, float height);
    struct FromPrototype {};
    // The prototype's quad, offsets and groups; prepares every group's shared skeleton in the
    // manager's collection.
    PaperdollRenderTexture(FromPrototype, const PaperdollRenderTexture& prototype,
                           DisplayControllerManager* dcm);

    // Its subject "paperdollRenderTexture" registered with the manager's render textures and
    // the quad "PaperdollSprite" showing the subject's texture.
    void Initialize();
    std::shared_ptr<PaperdollRenderTexture> Clone(DisplayControllerManager* dcm) const;

    // Files the entry with the groups (its events are not used).
    void AddDisplayState(const DictPtr& dict) override;
    // None hides the quad; a state no group holds falls back to the default state.
    void DisplayState(const std::optional<std::string>& state) override;
    std::optional<std::string> GetDisplayState() const override { return currentAnimationState; }
    // Mirrors the quad when it moves rightwards on the main camera's screen.
    void SetPosition(platform::Vector3 position) override;
    void UpdateLOD(const platform::Camera& camera);
    // Poses the shared skeleton at the state's time and renders it into the texture.
    void OnUpdate(platform::Camera* camera, ParticleSystemManager* psm) override;
    // Places the rig camera for the subject: at its position + cameraOffset, looking at its
    // position + cameraLookAtOffset.
    void CamSetup(platform::SceneObject* subject, platform::Camera* cam) const;
    std::optional<std::string> MaterialName() const override;
    int32_t NumberOfLevelsOfDetail() const override { return PAPERDOLL_RENDERTEXTURE_NUM_LODS; }
    int32_t MaxLevelOfDetail() const override { return PAPERDOLL_RENDERTEXTURE_MAX_LOD; }
    void SetLevelOfDetail(int32_t level) override {
        levelOfDetail =
            level > PAPERDOLL_RENDERTEXTURE_MAX_LOD ? PAPERDOLL_RENDERTEXTURE_MAX_LOD : level;
    }
    void Destroy() override;

    platform::Vector3 CameraOffset() const { return cameraOffset; }
    void SetCameraOffset(platform::Vector3 value) { cameraOffset = value; }
    platform::Vector3 CameraLookAtOffset() const { return cameraLookAtOffset; }
    void SetCameraLookAtOffset(platform::Vector3 value) { cameraLookAtOffset = value; }
    // Puts the current group's shared skeleton under parent (none: at the top of the scene).
    void ParentCurrentSkeleton(platform::SceneObject* parent);
    DisplayControllerManager* GetDisplayControllerManager() const {
        return displayControllerManager;
    }

    platform::SceneObjectPtr paperdollSceneObject;
    platform::Vector3 cameraOffset{0.0f, 0.0f, 0.0f};
    platform::Vector3 cameraLookAtOffset{0.0f, 0.0f, 0.0f};
    std::unique_ptr<ULAnimController> animationController;
    std::shared_ptr<AnimationGroupManager> animationGroupManager;
    AnimationGroupManager::AnimGroup* currentAnimGroup = nullptr;
    std::optional<std::string> currentAnimationState;
    float animationTime = 0.0f;
    ULRenderTextureBatchEntry* renderTextureRig = nullptr;

  protected:
    std::shared_ptr<IDisplayController> CloneController(
        DisplayControllerManager* dcm) const override {
        return Clone(dcm);
    }

  private:
    void ApplyAnimationGroupToSkeleton(AnimationGroupManager::AnimGroup& ag);
    platform::SceneObjectPtr SharedSkeleton(const AnimationGroupManager::AnimGroup& ag) const;

    DisplayControllerManager* displayControllerManager = nullptr;
};

}  // namespace town
