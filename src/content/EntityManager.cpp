#include "content/EntityManager.h"

#include "content/EntityTypeNamingHelper.h"
#include "foundation/MVUtils.h"

namespace town {

DictPtr EntityManager::_pBpSpreadData;

void EntityManager::LoadBlueprints() {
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
}

DictPtr EntityManager::SpreadTable() {
    if (!_pBpSpreadData) _pBpSpreadData = Dictionary::Create();
    return _pBpSpreadData;
}

void EntityManager::OverwriteBlueprintDataWithSpread(const DictPtr& data) {
    if (!data || !_pBpSpreadData) return;
    int32_t did = data->ContainsKey("did") ? MVUtils::LoadInt(data, "did") : -1;
    std::optional<std::string> type;
    if (data->ContainsKey("type")) type = MVUtils::LoadString(data, "type");
    const Value* entry = _pBpSpreadData->Find(EntityTypeNamingHelper::GetBlueprintName(type, did));
    if (!entry) return;
    // Shallow and top-level: the sheet's nested values replace the file's whole, by reference.
    for (const auto& [key, value] : *entry->AsDictionary()) data->Set(key, value);
}

}  // namespace town
