// The animated sprite display controller: a quad sprite whose display states are sprite-sheet
// animations kept in a model shared with its clones.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "presentation/BasicSprite.h"
#include "presentation/SpriteAnimationModel.h"

namespace town {

class MVAnimatedSprite : public BasicSprite {
  public:
    // A sprite without material or texture whose hit rectangle has its centre and size.
    MVAnimatedSprite(platform::Vector2 center, float width, float height,
                     std::shared_ptr<SpriteAnimationModel> model);

    // Adds the entry's animation to the shared model.
    void AddDisplayState(const DictPtr& dict) override;

    // Texture pixels to world units: textureValue x 0.1302 x scaleFactor, in double precision.
    static double CalcWorldSize(double textureValue, double scaleFactor);

    bool shouldBeVisible = false;
    bool validCurrentDisplayState = false;
    std::optional<std::string> currentDisplayState;
    std::shared_ptr<SpriteAnimationModel> spriteAnimationModel;
};

}  // namespace town
