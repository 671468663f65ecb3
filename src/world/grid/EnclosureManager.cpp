/*
 * Keeps the piece definitions of scaffolding and fences and the list of enclosures of each kind.
 * The constructor fills the definitions from the database sheet, and LoadDefinitions can fill a
 * map from a JSON file instead. Enclosures receive the manager while being built and again at each
 * update, and use it to find a piece's size, offsets and box corner. Definitions must therefore be
 * loaded before an enclosure is added, since a piece without one is skipped for good. One table
 * ties piece types, definition names and sprite words together.
 */
#include "world/grid/EnclosureManager.h"

#include <algorithm>
#include <array>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/MVUtils.h"
#include "world/grid/Enclosure.h"
#include "world/grid/Fence.h"
#include "world/grid/Scaffolding.h"

namespace town {

namespace {

constexpr const char* kSheetName = "Enclosure";
// Art pixels to world units, for texture origins given in pixels.
constexpr double kPixelToWorld = 0.1302;

// One row of the table below. The name is the key used in definitions, and the sprite word goes
// into the picture's file name. The two are separate spellings.
struct PieceNames {
    const char* name;
    // The sprite word after the kind's prefix.
    const char* sprite;
};

// Indexed by the piece type's value.
constexpr std::array<PieceNames, 10> kPieces = {{
    {EnclosureManager::NAME_BACK_CORNER, "Back_Corner"},
    {EnclosureManager::NAME_BACK_LCORNER, "Back_LCorner"},
    {EnclosureManager::NAME_BACK_LEFT, "Back_Left"},
    {EnclosureManager::NAME_BACK_RCORNER, "Back_RCorner"},
    {EnclosureManager::NAME_BACK_RIGHT, "Back_Right"},
    {EnclosureManager::NAME_FRONT_CORNER, "Front_Corner"},
    {EnclosureManager::NAME_FRONT_LCORNER, "Front_LCorner"},
    {EnclosureManager::NAME_FRONT_LEFT, "Front_Left"},
    {EnclosureManager::NAME_FRONT_RCORNER, "Front_RCorner"},
    {EnclosureManager::NAME_FRONT_RIGHT, "Front_Right"},
}};

// The range check covers a value cast from an integer that is no piece type; such a value gives
// null instead of reading past the table. The table's order must match the enum, because
// PieceTypeOfName also turns a row's index back into a type.
const PieceNames* NamesOf(EnclosureManager::PieceType type) {
    const auto index = static_cast<int32_t>(type);
    if (index < 0 || index >= static_cast<int32_t>(kPieces.size())) return nullptr;
    return &kPieces[static_cast<size_t>(index)];
}

// The optional vector under key, else the default.
platform::Vector3 LoadOptionalVector(const DictPtr& data, std::string_view key,
                                     platform::Vector3 fallback) {
    // The fallback applies only when no dictionary is found under the key. One that is present is
    // loaded over a default-made vector, not over the fallback.
    DictPtr vector = MVUtils::TryLoadDict(data, key);
    if (!vector) return fallback;
    platform::Vector3 result;
    MVUtils::LoadVector3(result, vector);
    return result;
}

}  // namespace

EnclosureManager::EnclosureManager() : EnclosureManager(DatabaseManager::Instance()) {}

EnclosureManager::EnclosureManager(const DatabaseManager& database) : database_(database) {
    LoadDefinitionsFromSpread();
}

void EnclosureManager::LoadDefinitionsFromSpread() {
    // Without data or without the sheet, both maps stay as they were and no error is logged here.
    // The gap shows up later, when FindDef reports each missing piece.
    if (!database_.HasData()) return;
    NumberedRowWalk walk(database_, kSheetName);
    if (!walk.IsValid()) return;
    const int32_t sheet = walk.SheetIndex();
    // Columns are looked up by heading once, before the walk, so their order in the sheet does not
    // matter but their spelling does.
    const int32_t nameColumn = walk.Column("name");
    const int32_t typeColumn = walk.Column("type");
    const int32_t widthColumn = walk.Column("width");
    const int32_t heightColumn = walk.Column("height");
    const int32_t scaleColumns[] = {walk.Column("scale x"), walk.Column("scale y"),
                                    walk.Column("scale z")};
    const int32_t originColumns[] = {walk.Column("texture origin X"),
                                     walk.Column("texture origin y")};
    const int32_t sequenceColumns[] = {walk.Column("sequence offset x"),
                                       walk.Column("sequence offset y"),
                                       walk.Column("sequence offset z")};
    const int32_t placementColumns[] = {walk.Column("placement offset x"),
                                        walk.Column("placement offset y")};
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        std::optional<std::string> name = database_.GetStringCell(sheet, step.row, nameColumn);
        if (!name || name->empty() || *name == "n/a") {
            MVUtils::ErrorLog(Value("Enclosure definition without a name, id " +
                                    std::to_string(step.id) + ": row skipped"));
            continue;
        }
        // Reads a number from the current row; step changes with each pass, so the lambda is made
        // anew inside the loop.
        auto cell = [&](int32_t col) { return database_.GetFloatCell(sheet, step.row, col); };
        PieceDef def;
        // A name outside the table is still stored under that name, with BACK_CORNER as its type,
        // and would be placed at that corner.
        def.type = PieceTypeOfName(*name).value_or(PieceType::BACK_CORNER);
        def.width = cell(widthColumn);
        def.height = cell(heightColumn);
        def.scale = {cell(scaleColumns[0]), cell(scaleColumns[1]), cell(scaleColumns[2])};
        // The sheet's origins are taken as they are, whereas LoadDefinitions scales its own from
        // pixels. The sheet has no z column for the origin or the placement, so both get 0.
        def.textureOrigin = {cell(originColumns[0]), cell(originColumns[1]), 0.0f};
        def.sequenceOffset = {cell(sequenceColumns[0]), cell(sequenceColumns[1]),
                              cell(sequenceColumns[2])};
        def.placementOffset = {cell(placementColumns[0]), cell(placementColumns[1]), 0.0f};
        std::optional<std::string> kind = database_.GetStringCell(sheet, step.row, typeColumn);
        // Only the exact word "fence" selects the fence map. Any other word, or an empty cell,
        // goes to scaffolding.
        PieceDefs& defs = kind == "fence" ? fenceDefs : scaffoldingDefs;
        // When a name occurs twice for one kind, the later row replaces the earlier one.
        defs.insert_or_assign(*name, def);
    }
}

// Entries are merged into defs: names already there are overwritten and the rest are kept. The
// caller picks the map, so the file's entries need no kind. A file that cannot be parsed leaves
// defs untouched.
void EnclosureManager::LoadDefinitions(const std::string& filename, PieceDefs& defs) {
    MVUtils::DebugLog(Value("Loading Enclosure definition file: " + filename));
    DictPtr data = MVUtils::DeserializeJsonFile(filename);
    if (!data) {
        MVUtils::ErrorLog(Value("Enclosure definition file is not JSON: " + filename));
        return;
    }
    for (const auto& [name, value] : *data) {
        DictPtr entry = value.AsDictionary();
        PieceDef def;
        def.type = PieceTypeOfName(name).value_or(PieceType::BACK_CORNER);
        def.width = MVUtils::LoadFloat(entry, "width");
        def.height = MVUtils::LoadFloat(entry, "height");
        // A missing scale means (1, 1, 1), while missing offsets and origins mean zero.
        def.scale = LoadOptionalVector(entry, "scale", platform::Vector3::one);
        def.placementOffset = LoadOptionalVector(entry, "placement_offset", {});
        const platform::Vector3 origin = LoadOptionalVector(entry, "texture_origin", {});
        // An origin of 100 pixels becomes 13.02 world units. The product is formed in double and
        // narrowed afterwards.
        def.textureOrigin = {static_cast<float>(origin.x * kPixelToWorld),
                             static_cast<float>(origin.y * kPixelToWorld),
                             static_cast<float>(origin.z * kPixelToWorld)};
        def.sequenceOffset = LoadOptionalVector(entry, "sequence_offset", {});
        defs.insert_or_assign(name, def);
    }
}

std::shared_ptr<Scaffolding> EnclosureManager::AddScaffolding(const AlignedBox& box,
                                                              const BillboardDelegate& billboard) {
    // The constructor uses this manager at once to look up definitions for the first layer. The
    // result is put on the list even when its box was refused as too small, so callers should ask
    // IsValid rather than test for null.
    auto scaffolding = std::make_shared<Scaffolding>(box, *this, billboard);
    allScaffolds.push_back(scaffolding);
    return scaffolding;
}

void EnclosureManager::RemoveScaffolding(const std::shared_ptr<Scaffolding>& scaffolding) {
    if (!scaffolding) return;
    // The sprites are destroyed even if the scaffolding is not on the list. Erasing only drops the
    // manager's share of ownership; the object lives on while a caller still holds it.
    scaffolding->Destroy();
    auto found = std::find(allScaffolds.begin(), allScaffolds.end(), scaffolding);
    if (found != allScaffolds.end()) allScaffolds.erase(found);
}

std::shared_ptr<Fence> EnclosureManager::AddFence(const AlignedBox& box,
                                                  const BillboardDelegate& billboard) {
    auto fence = std::make_shared<Fence>(box, *this, billboard);
    allFences.push_back(fence);
    return fence;
}

void EnclosureManager::RemoveFence(const std::shared_ptr<Fence>& fence) {
    if (!fence) return;
    // A refused fence has no sprites to destroy, but it was still listed by AddFence, so the
    // removal below runs either way.
    if (fence->IsValid()) fence->Destroy();
    auto found = std::find(allFences.begin(), allFences.end(), fence);
    if (found != allFences.end()) allFences.erase(found);
}

// These loops walk the live lists, so an enclosure's OnUpdate must not add or remove enclosures.
void EnclosureManager::OnUpdate(WorldView& world) {
    for (const EnclosurePtr& scaffolding : allScaffolds) scaffolding->OnUpdate(world, *this);
    for (const EnclosurePtr& fence : allFences) fence->OnUpdate(world, *this);
}

// Gives the corner from which a piece's offsets are measured. For a box from (0, 0) to (60, 40),
// the back corner and both back sides start at (60, 40), the front corner and both front sides at
// (0, 0), the L corners at (60, 0) and the R corners at (0, 40). A side's sequenceOffset then
// leads away from its start.
platform::Vector3 EnclosureManager::CalcPosition(PieceType type, const AlignedBox& box) {
    switch (type) {
        case PieceType::BACK_CORNER:
        case PieceType::BACK_LEFT:
        case PieceType::BACK_RIGHT:
            return {box.xmax, box.ymax, 0.0f};
        case PieceType::BACK_LCORNER:
        case PieceType::FRONT_LCORNER:
            return {box.xmax, box.ymin, 0.0f};
        case PieceType::BACK_RCORNER:
        case PieceType::FRONT_RCORNER:
            return {box.xmin, box.ymax, 0.0f};
        case PieceType::FRONT_CORNER:
        case PieceType::FRONT_LEFT:
        case PieceType::FRONT_RIGHT:
            return {box.xmin, box.ymin, 0.0f};
    }
    // Reached only by a value that is none of the listed types.
    return platform::Vector3::zero;
}

// The match is exact, including case. Callers choose what an unknown name means; both loaders fall
// back to BACK_CORNER.
std::optional<EnclosureManager::PieceType> EnclosureManager::PieceTypeOfName(
    std::string_view name) {
    for (size_t i = 0; i < kPieces.size(); ++i) {
        if (name == kPieces[i].name) return static_cast<PieceType>(i);
    }
    return std::nullopt;
}

std::optional<std::string> EnclosureManager::PieceName(PieceType type) {
    const PieceNames* names = NamesOf(type);
    if (!names) return std::nullopt;
    return std::string(names->name);
}

std::optional<std::string> EnclosureManager::SpriteName(std::string_view prefix, PieceType type) {
    const PieceNames* names = NamesOf(type);
    if (!names) return std::nullopt;
    // The prefix is used as given, so it must bring its own separator: "Wood_" with FRONT_LEFT
    // gives "Wood_Front_Left.png".
    return std::string(prefix) + names->sprite + ".png";
}

const EnclosureManager::PieceDef* EnclosureManager::FindDef(const PieceDefs& defs,
                                                            std::string_view kind,
                                                            std::string_view name) {
    auto found = defs.find(name);
    if (found != defs.end()) return &found->second;
    std::string key = std::string(kind) + " " + std::string(name);
    // The insert succeeds only the first time a key is seen, so a piece that is asked for again
    // with every layer logs one error. Kind plays no part in the search itself; it only keeps the
    // reports of the two kinds apart.
    if (reportedMissing_.insert(key).second)
        MVUtils::ErrorLog(Value("Enclosure definition missing: " + key));
    return nullptr;
}

}  // namespace town
