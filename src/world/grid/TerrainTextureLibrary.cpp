// The terrain sheet's atlas and the edge and corner table of unbought land.
#include "world/grid/TerrainTextureLibrary.h"

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"

namespace town {

std::optional<std::string> TerrainTextureLibrary::terrainAtlasFile;

// Each entry packs an edge kind above three rotation bits: code 1 (bottom) gives 11 = 1 << 3 | 3,
// an edge with rotation 3, and code 3 (bottom and right) gives 18 = 2 << 3 | 2, a corner with
// rotation 2. Two opposite sides (5 and 10) and three or more sides give 0.
TerrainTextureLibrary::TerrainTextureLibrary()
    : tileEdges{0, 11, 10, 18, 9, 0, 17, 0, 8, 19, 0, 0, 16, 0, 0, 0} {
    const std::string& path = TerrainAtlasFile();
    MVUtils::DebugLog(Value("Loading Terrain Texture file: " + path));
    atlas = Quen::TextureAtlas::LoadJsonAtlas(MVUtils::ReadAllText(path));
}

const std::string& TerrainTextureLibrary::TerrainAtlasFile() {
    if (!terrainAtlasFile) {
        terrainAtlasFile =
            MVUtils::GetStreamingAssetsFileInDirectory("Terrain", "terrainsheet.txt");
    }
    // The reference points into the static optional, so it is good only until
    // ResetTerrainAtlasFile clears it.
    return *terrainAtlasFile;
}

void TerrainTextureLibrary::ResetTerrainAtlasFile() { terrainAtlasFile.reset(); }

uint8_t TerrainTextureLibrary::GetTileTypeAndRotation(uint8_t index) const {
    if (index >= tileEdges.size()) {
        throw ArgumentException("Tile edge code out of range: " + std::to_string(index));
    }
    return tileEdges[index];
}

std::optional<platform::Rect> TerrainTextureLibrary::GetMaterialUVs(
    std::string_view material) const {
    if (!atlas) return std::nullopt;
    auto found = atlas->frames.find(ZNTextureLibrary::ActualName(material));
    // A frame entry that holds null counts as missing, like a name the sheet lacks.
    if (found == atlas->frames.end() || !found->second) return std::nullopt;
    platform::Rect uvs;
    atlas->GetUVs(*found->second, uvs);
    return uvs;
}

}  // namespace town
