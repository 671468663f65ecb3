// An atlas and one of its frames: what the sprite-name map resolves a name to.
#pragma once

#include <memory>
#include <utility>

namespace town::Quen {

class TextureAtlas;
class AtlasCoords;

class AtlasAndCoords {
  public:
    AtlasAndCoords() = default;
    AtlasAndCoords(std::shared_ptr<TextureAtlas> atlas, std::shared_ptr<AtlasCoords> atlasCoords)
        : atlas(std::move(atlas)), atlasCoords(std::move(atlasCoords)) {}

    std::shared_ptr<TextureAtlas> atlas;
    std::shared_ptr<AtlasCoords> atlasCoords;
};

}  // namespace town::Quen
