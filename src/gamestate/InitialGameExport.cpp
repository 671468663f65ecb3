// The development export: the live town written back out as start data.
#include <ctime>
#include <optional>
#include <string>

#include "backend/core/CirrantDebug.h"
#include "content/EntityType.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/InitialGame.h"
#include "platform/services/FileSystem.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSlot.h"
#include "world/grid/TerrainType.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/DebrisEntity.h"

namespace town {

namespace {

using platform::FileSystem;

// The folder inside the persistent folder, or none (logged) for one that would leave it.
std::optional<std::string> ExportFolder(const std::string& relative) {
    std::optional<std::string> folder =
        FileSystem::JoinInside(MVUtils::ApplicationPersistentDataPath, relative);
    // An empty persistent path is refused even if the join succeeds, since there would be no base
    // folder to stay inside.
    if (!folder || MVUtils::ApplicationPersistentDataPath.empty()) {
        MVUtils::ErrorLog(Value("Export folder refused: " + relative));
        return std::nullopt;
    }
    if (!FileSystem::CreateDirectory(*folder)) {
        MVUtils::ErrorLog(Value("Cannot create the export folder " + *folder));
        return std::nullopt;
    }
    return folder;
}

bool WriteJson(const std::string& folder, const std::string& name, const Value& value) {
    const std::optional<std::string> path = FileSystem::JoinInside(folder, name);
    // The name is joined under the same inside-the-folder rule as the folder itself; a refused
    // name and a failed write are logged alike and both give false.
    if (!path || !FileSystem::WriteFileAtomic(*path, Json::Write(value))) {
        MVUtils::ErrorLog(Value("Cannot write the export file " + folder + "/" + name));
        return false;
    }
    return true;
}

// The local time as "yyyy-MM-dd-HH-mm-ss".
std::string LocalStamp() {
    const std::time_t now = static_cast<std::time_t>(MVUtils::EpochTime());
    std::tm local{};
    // Fills the struct above instead of the shared one that localtime returns. The text needs 19
    // characters and a terminator, which fits the buffer of 32.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H-%M-%S", &local);
    return text;
}

// None has two causes: the object has no debris decorator, or its debris belongs to no expansion.
std::optional<int32_t> ExpansionOf(const Simulated& object) {
    const auto debris = object.Entity()->GetDecorator<DebrisEntity>();
    return debris ? debris->ExpansionId() : std::nullopt;
}

// An object may carry several type bits at once, so this asks whether all bits of the wanted type
// are among them, not whether the types are equal.
bool IsOfType(const Simulated& object, EntityType type) {
    return (object.Entity()->AllTypes() & type) == type;
}

}  // namespace

std::string InitialGame::WriteUpdatedFile(Game& game, const DatabaseManager& database) {
    const std::string folder = "freeEdit_" + LocalStamp();
    // The slot files are tried only if the init file was written. A failure gives "" but leaves
    // the files already written in place, and two exports within one second use the same folder
    // name.
    const bool written = WriteInitFile(game, folder + "/Init", database) &&
                         WriteSlotFiles(game, folder + "/Terrain");
    if (!written) return "";
    const std::string path = MVUtils::ApplicationPersistentDataPath + "/" + folder;
    CirrantDebug::Log("wrote file to " + path);
    return path;
}

bool InitialGame::WriteInitFile(Game& game, const std::string& outPath,
                                const DatabaseManager& database) {
    const std::optional<std::string> folder = ExportFolder(outPath);
    if (!folder) return false;
    // The sheets supply the base, and only debris, buildings and paths are replaced below. Units,
    // resources and unlocks in the export are thus those of the sheets, not of the live town.
    const DictPtr start = LoadInitialGameFromSpreads(database);
    ListPtr debris = List::Create();
    ListPtr buildings = List::Create();
    if (game.simulation) {
        for (const std::shared_ptr<Simulated>& object : game.simulation->GetSimulateds()) {
            const int32_t did = object->Entity()->DefinitionId();
            const platform::Vector2& at = object->Position();
            // Debris that belongs to an expansion is left out here because WriteSlotFiles exports
            // it with its slot.
            if (IsOfType(*object, EntityType::DEBRIS) && !ExpansionOf(*object)) {
                auto entry = Dictionary::Create();
                entry->Set("did", did);
                entry->Set("x", at.x);
                entry->Set("y", at.y);
                entry->Set("label", object->Id().Describe());
                debris->Add(entry);
            }
            if (IsOfType(*object, EntityType::BUILDING)) {
                auto entry = Dictionary::Create();
                entry->Set("did", did);
                entry->Set("x", at.x);
                entry->Set("y", at.y);
                entry->Set("flip", object->Flip());
                entry->Set("label", object->Id().Describe());
                // Holds all the type bits, the building bit included; BuildingEntry sets that bit
                // again on loading, which changes nothing.
                entry->Set("extensions", static_cast<int32_t>(object->Entity()->AllTypes()));
                buildings->Add(entry);
            }
        }
    }
    ListPtr paths = List::Create();
    if (game.terrain) {
        for (int32_t col = 0; col < game.terrain->GridWidth(); ++col) {
            for (int32_t row = 0; row < game.terrain->GridHeight(); ++row) {
                // The call takes the row first, although the loops run column by column. Cells
                // without a type are skipped like those that are no path.
                const TerrainType* type = game.terrain->GetTerrainType(row, col);
                if (!type || !type->IsPath()) continue;
                auto entry = Dictionary::Create();
                entry->Set("col", col);
                entry->Set("row", row);
                paths->Add(entry);
            }
        }
    }
    // Set even when empty, so without a simulation or terrain the sheet's entries are replaced by
    // empty lists.
    start->Set("debris", debris);
    start->Set("buildings", buildings);
    start->Set("paths", paths);
    return WriteJson(*folder, INIT_FILE_NAME, Value(start));
}

bool InitialGame::WriteSlotFiles(Game& game, const std::string& terrainPath) {
    const std::optional<std::string> folder = ExportFolder(terrainPath);
    if (!folder) return false;
    // Without a terrain there are no slots to export, which counts as success.
    if (!game.terrain) return true;
    // A reference to the terrain's own map: the positions updated below land in the live slot
    // records, from which the debris is then serialized.
    Terrain::SlotMap& slots = game.terrain->ExpansionSlots();
    if (game.simulation) {
        for (const std::shared_ptr<Simulated>& object : game.simulation->GetSimulateds()) {
            const std::optional<int32_t> expansion = ExpansionOf(*object);
            if (!expansion) continue;
            const auto slot = slots.find(*expansion);
            if (slot == slots.end() || !slot->second) continue;
            for (TerrainSlotObject& record : slot->second->debris) {
                if (!record.id || *record.id != object->Id()) continue;
                // Takes y first, then x, and the casts drop fractions: x = 12.7 becomes 12.
                // Records without an id, or whose id matches no object, keep their old position.
                record.position = GridPosition(static_cast<int32_t>(object->Position().y),
                                               static_cast<int32_t>(object->Position().x));
                break;
            }
        }
    }
    const std::string shipped = MVUtils::GetStreamingAssetsPath() + "/Terrain";
    bool written = true;
    for (const auto& [id, slot] : slots) {
        if (!slot) continue;
        const std::string name = "slot" + std::to_string(id) + ".json";
        const std::optional<std::string> source = FileSystem::JoinInside(shipped, name);
        const std::optional<std::string> text =
            source ? FileSystem::ReadAllText(*source) : std::nullopt;
        Value parsed;
        // A slot whose shipped file is missing or is not a JSON dictionary is logged and skipped,
        // without turning the result false.
        if (!text || !Json::TryParse(*text, parsed) || !parsed.IsDictionary()) {
            MVUtils::ErrorLog(Value("No shipped slot file " + shipped + "/" + name));
            continue;
        }
        const DictPtr data = parsed.AsDictionary();
        // Only "debris" is replaced; the other keys of the shipped file carry over, since data and
        // parsed share one dictionary.
        data->Set("debris", TerrainSlot::SerializeExpansionObjectData(slot->debris));
        // The write stands before the && so that it still runs after an earlier failure; one bad
        // file does not stop the rest.
        written = WriteJson(*folder, name, parsed) && written;
    }
    return written;
}

}  // namespace town
