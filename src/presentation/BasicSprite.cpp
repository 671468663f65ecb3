#include "presentation/BasicSprite.h"

#include <utility>

#include "gui/toolkit/TextureAtlas.h"
#include "gui/toolkit/ZNTextureLibrary.h"

namespace town {

BasicSprite::BasicSprite(std::optional<std::string> material, std::optional<std::string> texture,
                         platform::Vector2 center, float width, float height)
    : BasicSprite(std::move(material), std::move(texture), center, width, height,
                  std::make_shared<QuadHitObject>(center, width, height)) {}

BasicSprite::BasicSprite(std::optional<std::string> material, std::optional<std::string> texture,
                         platform::Vector2 center, float width, float height,
                         std::shared_ptr<QuadHitObject> hitRectangle)
    : material(std::move(material)),
      texture(std::move(texture)),
      center(center),
      width(width),
      height(height),
      quadHitObject(std::move(hitRectangle)) {
    if (this->texture) {
        std::optional<Quen::AtlasAndCoords> found =
            ZNTextureLibrary::GetAtlasCoords(*this->texture);
        if (found && found->atlas) this->material = found->atlas->name;
    }
}

}  // namespace town
