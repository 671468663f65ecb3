// A test whose terrain is read from sheets and a terrain texture sheet that the test writes.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/List.h"
#include "support/DatabaseFixture.h"
#include "world/grid/GridPosition.h"
#include "world/grid/PathFinder2.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainNode.h"
#include "world/grid/TerrainSlot.h"
#include "world/grid/TerrainTextureLibrary.h"

namespace town::test {

// Sheets "Terrain", "TerrainForeground" and "TerrainTypes" are added by the Add... helpers;
// MakeTerrain loads the database and builds and initialises a terrain over it. The atlas path
// and the path finder's cost grid are reset around each test.
class TerrainFixture : public DatabaseFixture {
  protected:
    struct Frame {
        std::string name;
        int x, y, w, h;
    };
    // One "TerrainTypes" row; -1 in derivesFrom means none, "n/a" an empty text.
    struct TypeRow {
        int did;
        int moveCost;
        std::string material;
        int derivesFrom = -1;
        int canPave = 1;
        std::string disabledMaterial = "n/a";
    };
    struct Layout {
        int width = 2;
        int height = 2;
        int background = 3;
        std::vector<int> prices;
        // xMin, xMax, yMin, yMax in sectors.
        int frame[4] = {0, 1, 0, 1};
        int colour[4] = {255, 255, 255, 255};
    };

    void SetUp() override {
        DatabaseFixture::SetUp();
        TerrainTextureLibrary::ResetTerrainAtlasFile();
        PathFinder2::DropCostGrid();
    }
    void TearDown() override {
        PathFinder2::DropCostGrid();
        TerrainTextureLibrary::ResetTerrainAtlasFile();
        DatabaseFixture::TearDown();
    }

    // Writes "Terrain/terrainsheet.txt" as a shipped file: a sheet of width x height pixels.
    void WriteAtlas(int width, int height, const std::vector<Frame>& frames) {
        std::string text = "{\"frames\": {";
        for (size_t i = 0; i < frames.size(); ++i) {
            const Frame& f = frames[i];
            const std::string size =
                "\"w\": " + std::to_string(f.w) + ", \"h\": " + std::to_string(f.h);
            text += (i ? ", \"" : "\"") + f.name +
                    "\": {\"frame\": {\"x\": " + std::to_string(f.x) +
                    ", \"y\": " + std::to_string(f.y) + ", " + size +
                    "}, \"rotated\": false, \"trimmed\": false, \"spriteSize\": {\"x\": 0, "
                    "\"y\": 0, " +
                    size + "}, \"sourceSize\": {" + size + "}}";
        }
        text +=
            "}, \"meta\": {\"image\": \"terrainsheet.png\", \"name\": \"terrainsheet\", "
            "\"premultipliedAlpha\": false, \"scale\": 1, \"size\": {\"w\": " +
            std::to_string(width) + ", \"h\": " + std::to_string(height) + "}}}";
        Shipped("Terrain/terrainsheet.txt", text);
    }

    void AddTerrainSheet(const Layout& layout) {
        std::string header =
            "i_id,i_expansion gold costs,i_max width,i_max height,i_background terrain did,"
            "i_camera frame x min,i_camera frame x max,i_camera frame y min,"
            "i_camera frame y max,i_camera color r,i_camera color g,i_camera color b,"
            "i_camera alpha";
        std::string row = "0," + std::to_string(layout.prices.size()) + "," +
                          std::to_string(layout.width) + "," + std::to_string(layout.height) + "," +
                          std::to_string(layout.background);
        for (int v : layout.frame) row += "," + std::to_string(v);
        for (int v : layout.colour) row += "," + std::to_string(v);
        for (size_t j = 0; j < layout.prices.size(); ++j) {
            header += ",i_expansion gold cost " + std::to_string(j + 1);
            row += "," + std::to_string(layout.prices[j]);
        }
        AddSheet("Terrain", header + "\ncolumns\n" + row + "\n");
    }
    // An empty list of overrides writes a sheet without rows, which leaves the terrain with
    // 0 x 0 sectors.
    void AddForegroundSheet(const std::vector<TerrainNode>& overrides) {
        std::string text = "i_id,i_terrain type did,i_position x,i_position y\ncolumns\n";
        for (size_t i = 0; i < overrides.size(); ++i) {
            const TerrainNode& n = overrides[i];
            text += std::to_string(i) + "," + std::to_string(n.did) + "," + std::to_string(n.x) +
                    "," + std::to_string(n.y) + "\n";
        }
        AddSheet("TerrainForeground", text);
    }
    void AddTypesSheet(const std::vector<TypeRow>& rows) {
        std::string text =
            "i_id,i_type did,i_move cost,s_name,i_can pave,i_derives from type did,s_material,"
            "s_disabled material\ncolumns\n";
        for (size_t i = 0; i < rows.size(); ++i) {
            const TypeRow& r = rows[i];
            text += std::to_string(i) + "," + std::to_string(r.did) + "," +
                    std::to_string(r.moveCost) + ",type" + std::to_string(r.did) + "," +
                    std::to_string(r.canPave) + "," + std::to_string(r.derivesFrom) + "," +
                    r.material + "," + r.disabledMaterial + "\n";
        }
        AddSheet("TerrainTypes", text);
    }

    // Path 1, sand 2, mud 3 (the background of Layout), grass 4, goo 5.
    static std::vector<TypeRow> StandardTypes() {
        return {{1, 1, "path.png"},
                {2, 5, "sand.png"},
                {3, 10, "mud.png"},
                {4, 8, "grass.png"},
                {5, 40, "goo.png"}};
    }
    // The sheets of a terrain of layout's size with the standard types and the overrides
    // (without any, tile (0, 0) is overridden with the background type, so the sheet has a row).
    void AddStandardSheets(const Layout& layout, const std::vector<TerrainNode>& overrides = {}) {
        WriteAtlas(1024, 512, {{"mud", 0, 0, 64, 64}});
        AddTerrainSheet(layout);
        if (overrides.empty()) {
            TerrainNode node;
            node.did = layout.background;
            AddForegroundSheet({node});
        } else {
            AddForegroundSheet(overrides);
        }
        AddTypesSheet(StandardTypes());
    }

    // The three slot sheets, each with one row: a slot 0 that covers no sector and one debris
    // and one landmark on a slot that does not exist. (A missing or empty slot sheet is logged
    // as an error and leaves the terrain without slots.)
    void AddSlotSheets() {
        AddSheet("TerrainSlots",
                 "i_id,i_did,i_sector row,i_sector column,i_cost multiplier,i_row,i_column,"
                 "i_is boardwalk,i_cost jelly,i_cost gold,s_outline corner 1,s_outline corner 2,"
                 "s_outline corner 3,s_outline corner 4,s_required slots\ncolumns\n"
                 "0,0,-1,-1,1,0,0,0,0,0,n/a,n/a,n/a,n/a,n/a\n");
        const std::pair<const char*, const char*> placements[] = {
            {"DebrisPlacement", "debris"}, {"LandmarkPlacement", "landmark"}};
        for (const auto& [sheet, kind] : placements) {
            AddSheet(sheet,
                     std::string("i_id,i_slot did,i_") + kind +
                         " did,s_label,i_position x,i_position y\ncolumns\n0,999,1,n/a,0,0\n");
        }
    }

    // Loads the database; the terrain is constructed over it and initialised. Without any slot
    // sheet of the test's own, AddSlotSheets' are added first.
    std::unique_ptr<Terrain> MakeTerrain() {
        bool slotSheets = false;
        for (const auto& [name, file] : listed_) {
            slotSheets = slotSheets || name == "TerrainSlots" || name == "DebrisPlacement" ||
                         name == "LandmarkPlacement";
        }
        if (!slotSheets) AddSlotSheets();
        EXPECT_TRUE(Load());
        auto terrain = std::make_unique<Terrain>(0, &db_);
        terrain->Initialize();
        return terrain;
    }

    // Buys the given sectors as one slot under the id.
    static void BuySectors(Terrain& terrain, int32_t slotId,
                           const std::vector<GridPosition>& sectors) {
        auto data = std::make_shared<Dictionary>();
        data->Add("did", Value(slotId));
        for (const char* key : {"tier", "row", "col"}) data->Add(key, Value(1));
        auto list = List::Create();
        for (const GridPosition& s : sectors) {
            auto entry = std::make_shared<Dictionary>();
            entry->Add("row", Value(s.row));
            entry->Add("col", Value(s.col));
            list->Add(Value(entry));
        }
        data->Add("sectors", Value(list));
        terrain.ExpansionSlots().insert_or_assign(slotId, std::make_shared<TerrainSlot>(data));
        terrain.AddExpansionSlot(slotId);
    }
};

}  // namespace town::test
