// Registers the small world atlas fixture (tests/content/fixtures/prototypes) in the texture
// library for the life of a test, and empties the library afterwards.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"

namespace town::test {

// Frames: "bldg_sprite" (sprite size 256 x 128 inside a 260 x 132 frame), "dropshadow" (16 x 16)
// and "anim_sheet"; the atlas is named "world_test".
class WorldAtlasFixture {
  public:
    WorldAtlasFixture() {
        ZNTextureLibrary::textures.clear();
        std::ifstream in(std::string(TOWN_SOURCE_DIR) +
                         "/tests/content/fixtures/prototypes/world_atlas.json");
        std::stringstream text;
        text << in.rdbuf();
        atlas = Quen::TextureAtlas::LoadJsonAtlas(text.str());
        atlas->AddAllTextureCoords(ZNTextureLibrary::textures);
    }
    ~WorldAtlasFixture() { ZNTextureLibrary::textures.clear(); }
    WorldAtlasFixture(const WorldAtlasFixture&) = delete;
    WorldAtlasFixture& operator=(const WorldAtlasFixture&) = delete;

    std::shared_ptr<Quen::TextureAtlas> atlas;
};

}  // namespace town::test
