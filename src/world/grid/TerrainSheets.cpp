// The terrain's sheet loaders: "Terrain", "TerrainForeground" and "TerrainTypes".
#include <string>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "world/grid/Terrain.h"

namespace town {

namespace {

// A text cell that holds a value: neither missing, empty nor "n/a".
bool HasText(const std::optional<std::string>& text) {
    // The optional is tested before it is dereferenced. The "n/a" match is exact, so "N/A" would
    // count as text.
    return text && !text->empty() && *text != "n/a";
}

}  // namespace

// Gathers two sheets into one description dictionary and hands it to LoadTerrain in a single call
// at the end. "Terrain" supplies the grid size, background, camera values and list prices, while
// "TerrainForeground" supplies the tile overrides. LoadTerrain is reached only when there is a
// database and both walks are valid; each earlier return leaves the terrain as it was.
void Terrain::LoadTerrainFromSpread() {
    if (!database_) return;
    const DatabaseManager& db = *database_;
    auto data = std::make_shared<Dictionary>();
    data->Add("type", Value("terrain"));

    NumberedRowWalk walk(db, "Terrain");
    if (!walk.IsValid()) return;
    const int32_t sheet = walk.SheetIndex();
    const int32_t costCountColumn = db.GetColumnIndexInSheet(sheet, "expansion gold costs");
    const int32_t widthColumn = db.GetColumnIndexInSheet(sheet, "max width");
    const int32_t heightColumn = db.GetColumnIndexInSheet(sheet, "max height");
    const int32_t backgroundColumn = db.GetColumnIndexInSheet(sheet, "background terrain did");
    // Entry i here belongs to entry i of kFrameKeys, and colourColumns pairs with kColourKeys in
    // the same way. Reordering one array without its partner would store values under the wrong
    // key, for example the x maximum as "yMin".
    const int32_t frameColumns[4] = {db.GetColumnIndexInSheet(sheet, "camera frame x min"),
                                     db.GetColumnIndexInSheet(sheet, "camera frame x max"),
                                     db.GetColumnIndexInSheet(sheet, "camera frame y min"),
                                     db.GetColumnIndexInSheet(sheet, "camera frame y max")};
    const int32_t colourColumns[4] = {db.GetColumnIndexInSheet(sheet, "camera color r"),
                                      db.GetColumnIndexInSheet(sheet, "camera color g"),
                                      db.GetColumnIndexInSheet(sheet, "camera color b"),
                                      db.GetColumnIndexInSheet(sheet, "camera alpha")};
    static const char* const kFrameKeys[4] = {"xMin", "xMax", "yMin", "yMax"};
    static const char* const kColourKeys[4] = {"r", "g", "b", "a"};

    int32_t priceCount = -1;
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        // The number of list prices comes from the first row alone.
        if (priceCount < 0) priceCount = db.GetIntCell(sheet, step.row, costCountColumn);
        const int32_t width = db.GetIntCell(sheet, step.row, widthColumn);
        const int32_t height = db.GetIntCell(sheet, step.row, heightColumn);
        // The size goes through the check before it is stored. The text carries the row's key so
        // that a message can point at the row: key 1 gives: the sheet "Terrain" (id 1).
        CheckGridSize(width, height, "the sheet \"Terrain\" (id " + std::to_string(step.key) + ")");
        data->Add("max_width", Value(width));
        data->Add("max_height", Value(height));
        data->Add("background_terrain", Value(db.GetIntCell(sheet, step.row, backgroundColumn)));
        auto frame = std::make_shared<Dictionary>();
        for (int i = 0; i < 4; ++i) {
            frame->Add(kFrameKeys[i], Value(db.GetIntCell(sheet, step.row, frameColumns[i])));
        }
        data->Add("camera_frame", Value(frame));
        auto colour = std::make_shared<Dictionary>();
        for (int i = 0; i < 4; ++i) {
            colour->Add(kColourKeys[i], Value(db.GetIntCell(sheet, step.row, colourColumns[i])));
        }
        data->Add("camera_color", Value(colour));
        auto prices = List::Create();
        // Price columns are numbered from 1 and looked up by name, because their number is known
        // only once priceCount has been read. A count of 0 leaves the list empty.
        for (int32_t j = 1; j <= priceCount; ++j) {
            const int32_t price =
                db.GetIntCell(sheet, step.row, "expansion gold cost " + std::to_string(j));
            // Zero and negative prices are dropped, not kept as gaps, so later prices move up.
            // With a count of 3 and the cells 500, 0 and 1200 the list has two entries, and 1200
            // stands at index 1, although its column is number 3.
            if (price <= 0) continue;
            auto amount = std::make_shared<Dictionary>();
            amount->Add("3", Value(price));
            prices->Add(Value(amount));
        }
        data->Add("expansion_costs", Value(prices));
    }
    data->Add("terrain_dist", Value(std::make_shared<Dictionary>()));
    data->Add("background_tiles", Value(List::Create()));
    auto foreground = List::Create();
    // The local pointer is kept because the override rows are appended after the list has gone
    // into data. This depends on the Value sharing the list, not holding a copy of it.
    data->Add("foreground_tiles", Value(foreground));
    data->Add("decal_tiles", Value(List::Create()));

    NumberedRowWalk overrides(db, "TerrainForeground");
    if (!overrides.IsValid()) return;
    const int32_t fgSheet = overrides.SheetIndex();
    const int32_t didColumn = db.GetColumnIndexInSheet(fgSheet, "terrain type did");
    const int32_t xColumn = db.GetColumnIndexInSheet(fgSheet, "position x");
    const int32_t yColumn = db.GetColumnIndexInSheet(fgSheet, "position y");
    while (overrides.Next(step)) {
        auto node = std::make_shared<Dictionary>(3);
        node->Add("did", Value(db.GetIntCell(fgSheet, step.row, didColumn)));
        node->Add("x", Value(db.GetIntCell(fgSheet, step.row, xColumn)));
        node->Add("y", Value(db.GetIntCell(fgSheet, step.row, yColumn)));
        foreground->Add(Value(node));
    }
    LoadTerrain(data);
}

// Rebuilds the whole type table. The old types are dropped first, before the sheet is looked up,
// so a reload doesn't trip the duplicate test in AddTerrainType, and an invalid walk leaves the
// table empty.
void Terrain::LoadTerrainTypesFromSpread() {
    if (!database_) return;
    const DatabaseManager& db = *database_;
    for (auto& type : terrainTypes) type.reset();

    NumberedRowWalk walk(db, "TerrainTypes");
    if (!walk.IsValid()) return;
    const int32_t sheet = walk.SheetIndex();
    auto data = std::make_shared<Dictionary>();
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        // Every cell comes from the row keyed by the counter itself, not the row its id names.
        const int32_t row = step.walkedRow;
        // One dictionary serves all rows. Clearing it keeps optional keys such as "main_type" from
        // leaking out of the previous row into the next type, so whatever a TerrainType needs from
        // data has to be read before the next pass.
        data->Clear();
        data->Add("type", Value("type"));
        db.GetIntCell(sheet, row, "id");  // read and not used
        data->Add("id", Value(db.GetIntCell(sheet, row, "type did")));
        data->Add("move_cost", Value(db.GetIntCell(sheet, row, "move cost")));
        data->Add("name", Value(db.GetStringCell(sheet, row, "name")));
        // Only the value 1 means yes; 0, 2 or a negative number reads as false.
        data->Add("can_pave", Value(db.GetIntCell(sheet, row, "can pave") == 1));
        const int32_t mainType = db.GetIntCell(sheet, row, "derives from type did");
        // A negative cell means that the type derives from none, and the key is left out. Id 0 is
        // a usable parent and is written.
        if (mainType >= 0) data->Add("main_type", Value(mainType));
        const std::optional<std::string> material = db.GetStringCell(sheet, row, "material");
        if (HasText(material)) data->Add("material", Value(*material));
        const std::optional<std::string> disabled =
            db.GetStringCell(sheet, row, "disabled material");
        if (HasText(disabled)) data->Add("disabled_material", Value(*disabled));
        AddTerrainType(std::make_unique<TerrainType>(data));
    }
}

void Terrain::AddTerrainType(std::unique_ptr<TerrainType> type) {
    // The type's own id is its index in terrainTypes. The reference lets the occupied test and the
    // later store work on the same place.
    std::unique_ptr<TerrainType>& place = terrainTypes[type->Id()];
    if (place) {
        // An occupied place is never overwritten: the type already there stays, and the new one is
        // freed as the exception unwinds. The move comes after this test because the message still
        // reads the id through type.
        throw ArgumentException("Duplicate terrain type id " + std::to_string(type->Id()));
    }
    place = std::move(type);
}

}  // namespace town
