// The animated sprite display controller: a quad sprite whose display states are sprite-sheet
// animations kept in a model shared with its clones.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "presentation/BasicSprite.h"
#include "presentation/SpriteAnimationModel.h"
#include "presentation/ULSpriteAnimController.h"

namespace town {

class MVSpriteAnimationSetting;

// Display states pick the state's material, quad size and node scale and keep the flags; each
// clone's controller plays the state's cells on the quad.
class MVAnimatedSprite : public BasicSprite {
  public:
    // A sprite without material or texture whose hit rectangle has its centre and size.
    MVAnimatedSprite(platform::Vector2 center, float width, float height,
                     std::shared_ptr<SpriteAnimationModel> model);
    // A sprite from a prototype, as the quad sprite copies one, sharing its model.
    MVAnimatedSprite(FromPrototype, const MVAnimatedSprite& prototype);

    // Adds the entry's animation to the shared model.
    void AddDisplayState(const DictPtr& dict) override;

    // A sprite from this prototype (same model) with its scene object "MVAnimatedSprite",
    // hidden and without a state.
    std::shared_ptr<MVAnimatedSprite> Clone(DisplayControllerManager* dcm) const;
    // The same, with the hit-mesh name and flag set first (see Initialize).
    std::shared_ptr<IDisplayController> CloneWithHitMesh(DisplayControllerManager* dcm,
                                                         const std::string& meshName,
                                                         bool separateTap) const override;
    // Clone, in this prototype's default display state, shown.
    std::shared_ptr<IDisplayController> CloneAndSetVisible(
        DisplayControllerManager* dcm) const override;

    // Null: nothing shown (SWITCHED_STATE when a state was current). The current name: nothing.
    // An unknown name falls back to the default state. A state without material becomes
    // invalid and hides the sprite.
    void DisplayState(const std::optional<std::string>& state) override;
    std::optional<std::string> GetDisplayState() const override { return currentDisplayState; }
    // The default state's texture name, else its resource name.
    std::optional<std::string> MaterialName() const override;
    // The wish; shown only with a valid state.
    bool Visible() const override { return shouldBeVisible; }
    void SetVisible(bool visible) override;
    // Valid state and wish: renderer on and VISIBLE_AND_VALID_STATE; else off and cleared. The
    // scene object stays active.
    void UpdateVisibility();
    // The controller's per-frame step over the engine's frame time.
    void OnUpdate(platform::Camera* sceneCamera, ParticleSystemManager* psm) override;
    // The scene object "MVAnimatedSprite" and its controller. Without a hit-mesh name it holds a
    // quad. With one, n its file name: the remapped mesh "RemappedMesh/" + n + "_asset" is drawn
    // when it exists (the hit-mesh name becoming n + "_asset.fbx") and taps hit it, or, with
    // SeparateTap, the plain "Meshes/" + n; without a remapped mesh a quad is drawn and taps hit
    // "Meshes/" + n. Hidden until a valid state is shown.
    void Initialize();
    // The same scene object, shown as the quad sprite's is.
    void PublicInitialize();
    // Stores the hit-mesh name and draws the remapped mesh of it when there is one, else
    // "Meshes/" + its file name; an empty name only is stored. The collider stays.
    void ChangeMesh(const std::optional<std::string>& state,
                    const std::optional<std::string>& meshName) override;
    // The clone's controller; none on a prototype.
    ULAnimControllerInterface* AnimController() const { return spriteAnimationController.get(); }

    // Texture pixels to world units: textureValue x 0.1302 x scaleFactor, in double precision.
    static double CalcWorldSize(double textureValue, double scaleFactor);

    bool shouldBeVisible = false;
    bool validCurrentDisplayState = false;
    std::optional<std::string> currentDisplayState;
    std::shared_ptr<SpriteAnimationModel> spriteAnimationModel;
    std::shared_ptr<ULSpriteAnimController> spriteAnimationController;

  protected:
    std::shared_ptr<IDisplayController> CloneController(
        DisplayControllerManager* dcm) const override {
        return Clone(dcm);
    }

  private:
    std::shared_ptr<MVSpriteAnimationSetting> Setting(const std::string& name) const;
};

}  // namespace town
