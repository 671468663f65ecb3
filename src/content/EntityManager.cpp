/*
 * Holds the class-wide tables of the registry and the steps that fill them, look them up and merge
 * sheet values into file definitions. GenerateStates builds the marshallers and state machines,
 * while LoadBlueprints collects the sheet values and then lists the blueprint files.
 * OverwriteBlueprintDataWithSpread joins the two sources by blueprint name, the same naming helper
 * that GetBlueprint uses for its lookups. The tables are static, so every registry shares them,
 * but the file list and its position belong to one instance.
 */
#include "content/EntityManager.h"

#include "content/Blueprint.h"
#include "content/EntityTypeNamingHelper.h"
#include "foundation/MVUtils.h"

namespace town {

DictPtr EntityManager::_pBpSpreadData;
std::map<std::string, EntityManager::Marshaller> EntityManager::TypeRegistry;
bool EntityManager::MustRegenerateStates = true;
std::map<std::string, EntityManager::AssetsInitializer>
    EntityManager::AssetsInitializerTypeRegistry;
StateActionTablePtr EntityManager::BuildingActions;
StateActionMachinePtr EntityManager::BuildingMachine;
StateActionTablePtr EntityManager::AnnexActions;
StateActionMachinePtr EntityManager::AnnexMachine;
StateActionTablePtr EntityManager::DebrisActions;
StateActionMachinePtr EntityManager::DebrisMachine;
StateActionTablePtr EntityManager::LandmarkActions;
StateActionMachinePtr EntityManager::LandmarkMachine;
StateActionTablePtr EntityManager::ResidentActions;
StateActionMachinePtr EntityManager::UnitMachine;
StateActionTablePtr EntityManager::TreasureActions;
StateActionMachinePtr EntityManager::TreasureMachine;
StateActionTablePtr EntityManager::WorkerActions;
StateActionMachinePtr EntityManager::WorkerMachine;
StateActionTablePtr EntityManager::WandererActions;
StateActionMachinePtr EntityManager::WandererMachine;
EntityManager::BlueprintTable EntityManager::blueprints;
std::vector<EntityManager::KindRow> EntityManager::KindTable;
EntityManager::PrototypeMakers EntityManager::Prototypes;

void EntityManager::GenerateStates(bool friendMode) {
    // While the flag is clear, friendMode has no effect and the tables of the earlier call stay in
    // use.
    if (!MustRegenerateStates) return;
    // The kind marshallers go in by type word; the order below is the kinds' own.
    TypeRegistry.clear();
    // emplace keeps an existing key, so without this clear the old initialisers would survive a
    // rebuild.
    AssetsInitializerTypeRegistry.clear();
    RegisterMarshallers();
    AssetsInitializerTypeRegistry.emplace("unit", &EntityManager::InitializeUnitAssets);
    AssetsInitializerTypeRegistry.emplace("worker", &EntityManager::InitializeWorkerAssets);
    AssetsInitializerTypeRegistry.emplace("wanderer", &EntityManager::InitializeUnitAssets);
    // Each maker gets references to the static pointers themselves, so what it assigns there is
    // what later marshalling reads.
    for (const KindRow& kind : KindTable) kind.maker(*kind.actions, *kind.machine, friendMode);
    // Cleared last: if a maker throws, the flag stays set and the next call rebuilds everything.
    MustRegenerateStates = false;
}

std::shared_ptr<Blueprint> EntityManager::GetBlueprint(EntityType type, int32_t did,
                                                       bool ignoreNotFoundError) {
    auto found =
        blueprints.find(EntityTypeNamingHelper::GetBlueprintName(type, did, ignoreNotFoundError));
    return found == blueprints.end() ? nullptr : found->second;
}

std::shared_ptr<Blueprint> EntityManager::GetBlueprint(
    const std::optional<std::string>& primaryType, int32_t did, bool ignoreNotFoundError) {
    return GetBlueprint(EntityTypeNamingHelper::StringToType(primaryType, ignoreNotFoundError), did,
                        ignoreNotFoundError);
}

std::vector<std::string> EntityManager::GetAllBuildingBlueprintKeys() {
    std::vector<std::string> keys;
    // The test is on the prefix alone, so any name that starts with these letters is listed.
    for (const auto& [name, blueprint] : blueprints)
        if (name.starts_with("building")) keys.push_back(name);
    return keys;
}

void EntityManager::LoadBlueprints() {
    // Loaders keep the first entry of a name, so a reload needs an empty table or old values would
    // win. For the same reason the order of the calls below decides which sheet wins a shared
    // name.
    _pBpSpreadData = Dictionary::Create();
    LoadUnitsFromSpread();
    LoadAnnexesFromSpread();
    LoadCharacterBuildingsFromSpread();
    LoadDebrisFromSpread();
    LoadDecorationsFromSpread();
    LoadLandmarksFromSpread();
    LoadRentOnlyBuildingsFromSpread();
    LoadShopsFromSpread();
    LoadTreasureFromSpread();
    LoadTreesFromSpread();
    blueprintFilePaths = GetFilesToLoad();
    // The position indexes the list just replaced, so the two must be reset together.
    blueprintFileEnumerator = 0;
}

DictPtr EntityManager::SpreadTable() {
    if (!_pBpSpreadData) _pBpSpreadData = Dictionary::Create();
    return _pBpSpreadData;
}

// Changes data in place. With a file's width 2 and height 4 and a sheet entry holding only width
// 3, data ends with width 3 and height 4.
void EntityManager::OverwriteBlueprintDataWithSpread(const DictPtr& data) {
    if (!data || !_pBpSpreadData) return;
    // A missing did becomes -1 and a missing type stays null; the name is still built from them
    // and looked up.
    int32_t did = data->ContainsKey("did") ? MVUtils::LoadInt(data, "did") : -1;
    std::optional<std::string> type;
    if (data->ContainsKey("type")) type = MVUtils::LoadString(data, "type");
    const Value* entry = _pBpSpreadData->Find(EntityTypeNamingHelper::GetBlueprintName(type, did));
    if (!entry) return;
    // Shallow and top-level: the sheet's nested values replace the file's whole, by reference.
    for (const auto& [key, value] : *entry->AsDictionary()) data->Set(key, value);
}

}  // namespace town
