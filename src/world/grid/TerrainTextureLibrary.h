// The terrain sheet: picture names to texture coordinates, and unbought land's edge pictures.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gui/toolkit/atlas/TextureAtlas.h"
#include "platform/engine/Rect.h"

namespace town {

class TerrainTextureLibrary {
  public:
    // Edge kinds, stored above the three rotation bits.
    static constexpr uint8_t TT_INTERNAL = 0;
    static constexpr uint8_t TT_EDGE = 1;
    static constexpr uint8_t TT_CORNER = 2;
    static constexpr uint8_t TT_TYPE_SHIFT = 3;
    static constexpr uint8_t TT_ROTATION_MASK = 7;

    // Logs "Loading Terrain Texture file: " + the atlas path and reads the atlas; a missing file
    // or text that is not an atlas fails here.
    TerrainTextureLibrary();

    // kind << 3 | rotation for the 4-bit code of the sides (1 bottom, 2 right, 4 top,
    // 8 left) on which an unbought tile faces bought land. A code above 15 is an
    // ArgumentException.
    uint8_t GetTileTypeAndRotation(uint8_t index) const;
    // (u, v, width, height) of the named picture, v measured from the bottom of the sheet; none
    // when the sheet lacks it. The extension of the name is ignored.
    std::optional<platform::Rect> GetMaterialUVs(std::string_view material) const;

    const std::shared_ptr<Quen::TextureAtlas>& Atlas() const { return atlas; }

    // "Terrain/terrainsheet.txt", the patched copy when there is one: resolved on first use.
    static const std::string& TerrainAtlasFile();
    // Forgets the resolved path, so the next use resolves it again (content folders changed).
    static void ResetTerrainAtlasFile();

  private:
    std::array<uint8_t, 16> tileEdges{};
    std::shared_ptr<Quen::TextureAtlas> atlas;

    static std::optional<std::string> terrainAtlasFile;
};

}  // namespace town
