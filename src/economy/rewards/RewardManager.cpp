#include "economy/rewards/RewardManager.h"

#include <string>
#include <unordered_set>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

// Appends each did not yet in the farm list (made when absent), so a did is never listed twice
// and taking one occurrence out takes it out.
void AppendMissing(const DictPtr& farm, const char* key, const IdList& dids) {
    if (dids.empty()) return;
    ListPtr listed = MVUtils::GetOrCreateList(farm, key, ListKind::Any);
    std::unordered_set<int64_t> present;
    for (const Value& did : *listed) {
        if (did.IsNumber()) present.insert(MVUtils::LoadLongObjectHelper(did));
    }
    for (int32_t did : dids) {
        if (present.insert(did).second) listed->Add(did);
    }
}

}  // namespace

void RewardManager::ApplyToGameState(const RewardPtr& reward, uint64_t collectionTime,
                                     const DictPtr& gameState) {
    if (!reward) return;
    for (const auto& [did, amount] : *reward->ResourceAmounts())
        ResourceManager::AddAmountToGameState(did, amount, gameState);
    DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    const DictPtr labels = reward->BuildingLabels();
    for (const auto& [did, count] : *reward->BuildingAmounts()) {
        const auto& positions = reward->BuildingPositions();
        if (positions && positions->find(did) != positions->end()) continue;
        std::shared_ptr<Blueprint> blueprint =
            EntityManager::GetBlueprint(std::string("building"), did);
        if (!blueprint)
            throw KeyNotFoundException("No building blueprint for reward did " +
                                       std::to_string(did));
        const Value* named = labels ? labels->Find(std::to_string(did)) : nullptr;
        const ListPtr names = named && named->IsList() ? named->AsList() : nullptr;
        if (count > 0 && (!names || names->Count() < static_cast<size_t>(count)))
            throw ArgumentException("The reward has fewer labels than buildings of did " +
                                    std::to_string(did));
        ListPtr buildings = MVUtils::GetOrCreateList(farm, "buildings", ListKind::Any);
        const uint32_t extensions = static_cast<uint32_t>(blueprint->PrimaryType()) | 1u;
        Value production;
        const bool rents = blueprint->Invariable().TryGetValue("time.production", production) &&
                           !production.IsNull();
        for (int32_t i = 0; i < count; ++i) {
            DictPtr entry = Dictionary::Create();
            entry->Set("did", did);
            entry->Set("extensions", extensions);
            entry->Set("label", names->Get(static_cast<size_t>(i)));
            entry->Set("x", Value());
            entry->Set("y", Value());
            entry->Set("flip", false);
            entry->Set("build_finish_time", collectionTime);
            entry->Set("activated_time", collectionTime);
            if (rents) {
                entry->Set("rent_ready_time",
                           collectionTime +
                               static_cast<uint64_t>(MVUtils::LoadLongObjectHelper(production)));
            }
            buildings->Add(entry);
        }
    }
    AppendMissing(farm, "recipes", *reward->RecipeUnlocks());
    AppendMissing(farm, "costumes", *reward->CostumeUnlocks());
    AppendMissing(farm, "movies", *reward->MovieUnlocks());
}

}  // namespace town
