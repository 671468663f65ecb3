// The simplest world display controller: one textured quad, a material or an atlas frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "presentation/IDisplayController.h"
#include "presentation/QuadHitObject.h"

namespace town {

class BasicSprite : public IDisplayController {
  public:
    // A hit rectangle of the sprite's own centre and size.
    BasicSprite(std::optional<std::string> material, std::optional<std::string> texture,
                platform::Vector2 center, float width, float height);
    // With a texture (atlas frame name) the material is the name of the atlas holding the
    // frame; an unknown frame is logged by the texture library and keeps the given material.
    // Makes no scene object.
    BasicSprite(std::optional<std::string> material, std::optional<std::string> texture,
                platform::Vector2 center, float width, float height,
                std::shared_ptr<QuadHitObject> hitRectangle);

    // A quad sprite has no display states.
    void AddDisplayState(const DictPtr&) override {}
    bool isPerspectiveInArt() const override { return isPerspectiveInArt_; }
    void SetIsPerspectiveInArt(bool value) override { isPerspectiveInArt_ = value; }
    std::shared_ptr<QuadHitObject> HitObject() const override { return quadHitObject; }

    float Width() const { return width; }
    float Height() const { return height; }
    platform::Vector2 Center() const { return center; }
    const std::string& DefaultDisplayState() const { return defaultDisplayState; }
    platform::Vector3 BillboardScaling() const { return overallScale; }

    // Vertical texture range of the mask shader; ymin 1 means not yet measured.
    float ymax = 0.0f;
    float ymin = 1.0f;
    std::optional<std::string> HitMeshName;
    bool SeparateTap = false;
    platform::Vector3 overallScale{1.0f, 1.0f, 1.0f};
    std::optional<std::string> material;
    // Atlas frame name, or none when the sprite draws a material.
    std::optional<std::string> texture;
    // Negated offset of the node's origin from the quad's centre.
    platform::Vector2 center;
    float width = 0.0f;
    float height = 0.0f;
    std::shared_ptr<QuadHitObject> quadHitObject;
    int32_t levelOfDetail = 0;
    std::string defaultDisplayState = "default";

  private:
    bool isPerspectiveInArt_ = false;
};

}  // namespace town
