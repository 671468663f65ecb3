// Sheets of a plain terrain (one ground type everywhere, a few tile overrides, an empty atlas) and
// the purchase of all its land. Header-only so that benchmarks can include it too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/List.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainNode.h"
#include "world/grid/TerrainSlot.h"

namespace town::test {

// "Terrain/terrainsheet.txt" of a 64 x 64 sheet without frames: enough for a terrain that draws
// nothing.
inline constexpr const char* kEmptyTerrainAtlas =
    R"({"frames":{},"meta":{"image":"t.png","name":"t","premultipliedAlpha":false,)"
    R"("scale":1,"size":{"w":64,"h":64}}})";

// The "Terrain" sheet of sectorRows x sectorCols sectors with ground as background, no expansion
// prices, a camera frame of one sector and opaque black.
inline std::string GroundTerrainSheet(int32_t sectorRows, int32_t sectorCols, int32_t ground) {
    return "i_id,i_expansion gold costs,i_max width,i_max height,i_background terrain did,"
           "i_camera frame x min,i_camera frame x max,i_camera frame y min,"
           "i_camera frame y max,i_camera color r,i_camera color g,i_camera color b,"
           "i_camera alpha\n-\n0,0," +
           std::to_string(sectorCols) + "," + std::to_string(sectorRows) + "," +
           std::to_string(ground) + ",0,1,0,1,0,0,0,255\n";
}

// The "TerrainForeground" sheet: tile (0, 0) keeps the ground type (the sheet must have a row),
// then the overrides.
inline std::string GroundForegroundSheet(int32_t ground,
                                         const std::vector<TerrainNode>& overrides = {}) {
    std::string text = "i_id,i_terrain type did,i_position x,i_position y\n-\n";
    text += "0," + std::to_string(ground) + ",0,0\n";
    for (size_t i = 0; i < overrides.size(); ++i) {
        text += std::to_string(i + 1) + "," + std::to_string(overrides[i].did) + "," +
                std::to_string(overrides[i].x) + "," + std::to_string(overrides[i].y) + "\n";
    }
    return text;
}

// The "TerrainTypes" sheet with the one ground type ("mud") of that move cost.
inline std::string GroundTypesSheet(int32_t ground, int32_t moveCost) {
    return "i_id,i_type did,i_move cost,s_name,i_can pave,i_derives from type did,s_material,"
           "s_disabled material\n-\n0," +
           std::to_string(ground) + "," + std::to_string(moveCost) + ",mud,1,-1,mud.png,n/a\n";
}

// Ships the empty terrain atlas and a square plain-ground terrain of sectors x sectors with its
// "Database_LookUp.csv"; folder is anything with Ship(relative path, text).
template <class Folder>
void ShipGroundTerrain(Folder& folder, int32_t sectors, int32_t ground, int32_t moveCost) {
    folder.Ship("Terrain/terrainsheet.txt", kEmptyTerrainAtlas);
    folder.Ship("Spreadsheets/Terrain.csv", GroundTerrainSheet(sectors, sectors, ground));
    folder.Ship("Spreadsheets/TerrainForeground.csv", GroundForegroundSheet(ground));
    folder.Ship("Spreadsheets/TerrainTypes.csv", GroundTypesSheet(ground, moveCost));
    folder.Ship("Spreadsheets/Database_LookUp.csv",
                "s_name,s_file\n-\nTerrain,Terrain.csv\nTerrainForeground,TerrainForeground.csv\n"
                "TerrainTypes,TerrainTypes.csv\n");
}

// Marks every sector of a sectorRows x sectorCols terrain bought, as one slot of id 1.
inline void BuyAllSectors(Terrain& terrain, int32_t sectorRows, int32_t sectorCols) {
    auto sectors = List::Create();
    for (int32_t r = 0; r < sectorRows; ++r) {
        for (int32_t c = 0; c < sectorCols; ++c) {
            auto sector = std::make_shared<Dictionary>();
            sector->Add("row", Value(r));
            sector->Add("col", Value(c));
            sectors->Add(Value(sector));
        }
    }
    auto slot = std::make_shared<Dictionary>();
    slot->Add("did", Value(1));
    for (const char* key : {"tier", "row", "col"}) slot->Add(key, Value(1));
    slot->Add("sectors", Value(sectors));
    TerrainSlot all(slot);
    terrain.MarkPurchase(all);
}

}  // namespace town::test
