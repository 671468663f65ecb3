// A sprite repeating a tile of its texture over its size.
#pragma once

#include "gui/toolkit/atlas/ZNSprite.h"

namespace town {

class ZNTiledSprite : public ZNSprite {
  public:
    // Pixels of one tile before tileScale; (0, 0) takes the texture's size on activation.
    platform::Vector2 tileSize{0.0f, 0.0f};
    platform::Vector2 tileScale{1.0f, 1.0f};
    // Multiplies the texture rectangle each tile shows; (1, 1) shows the whole texture.
    platform::Vector2 tileOffset{1.0f, 1.0f};

    // Tiles of tileSize x tileScale from the top-left corner, one quad each; the last row and
    // column are cut in position and uv.
    void AssembleMesh() override;
    void OnEnable() override;
};

}  // namespace town
