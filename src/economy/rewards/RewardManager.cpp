#include "economy/rewards/RewardManager.h"

#include <string>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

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
        const ListPtr names = MVUtils::LoadList(labels, std::to_string(did), ListKind::Any);
        ListPtr buildings = MVUtils::GetOrCreateList(farm, "buildings", ListKind::Any);
        for (int32_t i = 0; i < count; ++i) {
            DictPtr entry = Dictionary::Create();
            entry->Set("did", did);
            const uint32_t primary =
                blueprint ? static_cast<uint32_t>(blueprint->PrimaryType()) : 0;
            entry->Set("extensions", primary | 1u);
            entry->Set("label", names->Get(static_cast<size_t>(i)));
            entry->Set("x", Value());
            entry->Set("y", Value());
            entry->Set("flip", false);
            entry->Set("build_finish_time", collectionTime);
            entry->Set("activated_time", collectionTime);
            Value production;
            if (blueprint && blueprint->Invariable().TryGetValue("time.production", production)) {
                entry->Set("rent_ready_time",
                           collectionTime +
                               static_cast<uint64_t>(MVUtils::LoadLongObjectHelper(production)));
            }
            buildings->Add(entry);
        }
    }
    for (int32_t recipe : *reward->RecipeUnlocks())
        MVUtils::GetOrCreateList(farm, "recipes", ListKind::Any)->Add(recipe);
    for (int32_t costume : *reward->CostumeUnlocks())
        MVUtils::GetOrCreateList(farm, "costumes", ListKind::Any)->Add(costume);
    for (int32_t movie : *reward->MovieUnlocks())
        MVUtils::GetOrCreateList(farm, "movies", ListKind::Any)->Add(movie);
}

}  // namespace town
