#include "presentation/MVAnimatedSprite.h"

#include <utility>

namespace town {

namespace {

constexpr double kWorldUnitsPerTexturePixel = 0.1302;

}  // namespace

MVAnimatedSprite::MVAnimatedSprite(platform::Vector2 center, float width, float height,
                                   std::shared_ptr<SpriteAnimationModel> model)
    : BasicSprite(std::nullopt, std::nullopt, center, width, height),
      spriteAnimationModel(std::move(model)) {}

void MVAnimatedSprite::AddDisplayState(const DictPtr& dict) {
    spriteAnimationModel->AddAnimationDataWithBlueprint(dict);
}

double MVAnimatedSprite::CalcWorldSize(double textureValue, double scaleFactor) {
    return textureValue * kWorldUnitsPerTexturePixel * scaleFactor;
}

}  // namespace town
