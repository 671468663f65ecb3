// Plays one sprite-sheet animation on one quad: picks the cell from the elapsed time and writes
// the quad's texture coordinates, mapped into the atlas frame of the sheet when it has one.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Vector2.h"
#include "presentation/ULAnimControllerInterface.h"
#include "presentation/ULSpriteAnimationSetting.h"

namespace town {

namespace platform {
class Material;
class MeshFilter;
class MeshRenderer;
}  // namespace platform
namespace Quen {
class AtlasCoords;
class TextureAtlas;
}  // namespace Quen
class ULSpriteAnimModelInterface;

class ULSpriteAnimController : public ULAnimControllerInterface {
  public:
    // uvToVertMap: which of the four cell corners each quad vertex takes; any other length
    // keeps the corners in order.
    ULSpriteAnimController(std::vector<int32_t> uvToVertMap,
                           std::shared_ptr<ULSpriteAnimModelInterface> model,
                           std::shared_ptr<platform::MeshFilter> quad);

    bool HasAnimation(const std::string& name) const override;
    bool AnimationEnabled() const override { return animate; }
    void EnableAnimation(bool enabled) override { animate = enabled; }
    // When the model has it: its settings become current, playback starts from its first cell.
    void PlayAnimation(const std::string& name) override;
    void StopAnimation(const std::string& name) override;
    void StopAnimations() override { animate = false; }
    void Sample(const std::string& name, float position) override;
    // framesPerSecond / r / cellCount, r the application's target frame rate (60 when none).
    float NormalizedTimePerFrame(const std::string& name) const override;

    // Elapsed 0, the material set up, the first cell written.
    void StartAnim();
    // The frame time passes; a running animation of more than one cell writes its cell again.
    void OnUpdate(float deltaTime);
    // The current animation's material onto the quad's renderer (a masked one made for it), and
    // the atlas frame its cells are mapped into: a masked sheet is a texture of its own, so its
    // cells map against the whole atlas while the shared frame entry stays as it is.
    void SetupSprite();
    // Writes the cell of the elapsed time into the quad's texture coordinates.
    void UpdateSprite();
    // The two-image mask material of a tinted, masked sheet, given to the renderer.
    void CreateMaterial(platform::MeshRenderer& renderer, const ULSpriteAnimationSetting& setting);
    // Copies the model's settings of that animation into the current one, through the model's
    // queries.
    void ApplyAnimation(const std::string& name);

    const ULSpriteAnimationSetting& CurrentSetting() const { return currentAnimationSetting; }
    float Frame() const { return frame; }
    float Elapsed() const { return elapsed; }

  private:
    bool animate = false;
    std::vector<int32_t> uvToVertMap;
    std::shared_ptr<ULSpriteAnimModelInterface> animationModel;
    ULSpriteAnimationSetting currentAnimationSetting;
    std::shared_ptr<platform::MeshFilter> quad;
    std::array<platform::Vector2, 4> uvs{};
    std::array<platform::Vector2, 4> uvOrder{};
    float frame = 0.0f;
    float elapsed = 0.0f;
    float seconds_per_frame = 0.0f;
    std::shared_ptr<platform::Material> material;
    // Where the cells of the current sheet are mapped, found once as the animation is set up
    // so that the per-frame writing looks nothing up; none without a texture.
    std::shared_ptr<Quen::TextureAtlas> sheetAtlas_;
    std::shared_ptr<Quen::AtlasCoords> sheetFrame_;
};

}  // namespace town
