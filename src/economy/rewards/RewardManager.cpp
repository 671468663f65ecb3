/*
 * Turns a reward into two separate results: entries saved in the game-state dictionary, and drops
 * thrown into the world. ApplyToGameState writes resources, buildings and unlocks into the
 * dictionary. GenerateRewardDrops first gathers a list of drop factories, each with a pooled
 * sprite when the world has a sprite pool, and then hands the whole list to the drop manager in
 * one call. Neither path calls the other, so a caller that needs both must run both. Costumes are
 * only saved; they get no drop.
 */
#include "economy/rewards/RewardManager.h"

#include <cstdio>
#include <string>
#include <unordered_set>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/rewards/DropDisplayService.h"
#include "economy/rewards/ItemDropManager.h"
#include "economy/rewards/RewardDropManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "platform/services/Random.h"
#include "services/analytics/KXAnalytics.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

namespace {

// Appends each did not yet in the farm list (made when absent), so a did is never listed twice
// and taking one occurrence out takes it out.
void AppendMissing(const DictPtr& farm, const char* key, const IdList& dids) {
    // Leaves before GetOrCreateList, so a reward without unlocks of this kind adds no empty list
    // to the farm.
    if (dids.empty()) return;
    ListPtr listed = MVUtils::GetOrCreateList(farm, key, ListKind::Any);
    std::unordered_set<int64_t> present;
    for (const Value& did : *listed) {
        if (did.IsNumber()) present.insert(MVUtils::LoadLongObjectHelper(did));
    }
    for (int32_t did : dids) {
        // The insert succeeds only for a did not seen yet, so repeats within the reward are
        // dropped too: with 3 and 5 listed, the dids 5, 7, 7 append a single 7.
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
        // A did that has a position in the reward is skipped whole, whatever its count; only
        // buildings without one become entries here.
        if (positions && positions->find(did) != positions->end()) continue;
        std::shared_ptr<Blueprint> blueprint =
            EntityManager::GetBlueprint(std::string("building"), did);
        if (!blueprint)
            throw KeyNotFoundException("No building blueprint for reward did " +
                                       std::to_string(did));
        const Value* named = labels ? labels->Find(std::to_string(did)) : nullptr;
        const ListPtr names = named && named->IsList() ? named->AsList() : nullptr;
        // Checked before the loop, so the entries of one did are added together or not at all.
        // Resources and earlier dids are already in the dictionary when this throws. A count of 0
        // or less needs no labels.
        if (count > 0 && (!names || names->Count() < static_cast<size_t>(count)))
            throw ArgumentException("The reward has fewer labels than buildings of did " +
                                    std::to_string(did));
        ListPtr buildings = MVUtils::GetOrCreateList(farm, "buildings", ListKind::Any);
        // The lowest bit is set on top of the type's own bits, so a type value of 8 is stored as
        // 9.
        const uint32_t extensions = static_cast<uint32_t>(blueprint->PrimaryType()) | 1u;
        Value production;
        // A key that is present but null counts as no rent, and the entry then has no
        // rent_ready_time at all.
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

namespace {

// A pooled sprite for the definition, turned to face the camera.
ItemDropDefinition Definition(int32_t did, const std::shared_ptr<IDisplayController>& sprite,
                              platform::Vector2 destination, bool forceTapToCollect) {
    // A pooled sprite may come from an earlier drop, so its rotation is reset each time it is
    // lent; without a sprite the definition is still built.
    DropDisplayService* display = ServiceRegistry<DropDisplayService>::Installed();
    if (sprite && display) display->ResetRotation(*sprite);
    return ItemDropDefinition(did, sprite, destination, forceTapToCollect);
}

// One resource drop of the amount, showing the resource's pile icon for it when it has one.
void AddResourceDrop(Simulation& simulation, int32_t did, int32_t amount,
                     std::vector<ItemDropCtorPtr>& drops, uint64_t utcNow) {
    const ResourceTable& table = simulation.resourceManager->Resources();
    auto found = table.find(did);
    if (found == table.end())
        throw KeyNotFoundException("No resource " + std::to_string(did) + " to drop");
    Resource& resource = *found->second;
    const std::optional<std::string> pile = resource.GetResourceTexture(amount);
    std::shared_ptr<IDisplayController> sprite =
        simulation.rewardDropManager ? simulation.rewardDropManager->CreateDrop(resource) : nullptr;
    drops.push_back(std::make_shared<ResourceDropCtor>(
        Definition(did, sprite, ResourceDrop::GetScreenCollectionDestination(did),
                   resource.ForceTapToCollect()),
        utcNow, amount));
    // Comes after CreateDrop, which puts the resource's plain texture on the sprite and would
    // otherwise replace the pile icon.
    if (pile && sprite) sprite->UpdateMaterialOrTexture(pile);
}

std::shared_ptr<IDisplayController> IconSprite(Simulation& simulation, const char* texture) {
    return simulation.rewardDropManager ? simulation.rewardDropManager->CreateDrop(texture)
                                        : nullptr;
}

}  // namespace

std::shared_ptr<RewardManager::RewardDropResults> RewardManager::GenerateRewardDrops(
    const RewardPtr& reward, Simulation& simulation, Simulated& simulated, uint64_t utcNow,
    bool bonusReward) {
    // Without a bubble the drops start at the default vector. With one at x 100 and 40 wide, they
    // start at x 80.
    platform::Vector3 start;
    if (const auto& bubble = simulated.ThoughtDisplayController()) {
        start = bubble->Position();
        start.x -= bubble->Width() / 2;
    }
    return GenerateRewardDrops(reward, simulation, start, utcNow, bonusReward);
}

std::shared_ptr<RewardManager::RewardDropResults> RewardManager::GenerateRewardDrops(
    const RewardPtr& reward, Simulation& simulation, platform::Vector3 dropPosition,
    uint64_t utcNow, bool bonusReward) {
    if (!reward) {
        MVUtils::ErrorLog(Value("RewardManager.GenerateRewardDrops - reward is null"));
        return nullptr;
    }
    // Drop analytics record nothing; only the movie drop is reported, under its name.
    const int32_t level =
        simulation.resourceManager ? simulation.resourceManager->Query(ResourceManager::LEVEL) : 0;
    std::vector<ItemDropCtorPtr> drops;
    for (const auto& [did, amount] : *reward->ResourceAmounts()) {
        // Only soft currency, XP and special currency are divided; other resources, and these
        // three in a bonus reward, make one drop per unit, so an amount of 7 gives 7 drops of 1.
        const bool divided =
            !bonusReward && (did == ResourceManager::SOFT_CURRENCY || did == ResourceManager::XP ||
                             did == ResourceManager::SPECIAL_CURRENCY);
        if (divided) {
            GenerateDividedRewardDrops(simulation, did, drops, utcNow, amount, 0);
        } else {
            for (int32_t i = 0; i < amount; ++i) AddResourceDrop(simulation, did, 1, drops, utcNow);
        }
    }
    const DictPtr labels = reward->BuildingLabels();
    for (const auto& [did, count] : *reward->BuildingAmounts()) {
        const ListPtr names = MVUtils::LoadList(labels, std::to_string(did), ListKind::Any);
        std::shared_ptr<Blueprint> blueprint =
            EntityManager::GetBlueprint(EntityType::BUILDING, did);
        if (!blueprint)
            throw KeyNotFoundException("No blueprint for reward building " + std::to_string(did));
        auto display =
            PropertyBag::GetObject<IDisplayController>(blueprint->Invariable(), "display");
        for (int32_t i = 0; i < count; ++i) {
            if (static_cast<size_t>(i) >= names->Count())
                throw ArgumentException("Reward building " + std::to_string(did) +
                                        " has fewer labels than buildings");
            std::shared_ptr<IDisplayController> sprite;
            if (simulation.rewardDropManager && display) {
                // The blueprint's display is only the model: the pooled sprite takes its size, cut
                // to whole numbers (63.7 becomes 63), and its material name, which goes in as the
                // texture.
                sprite = simulation.rewardDropManager->CreateDrop(
                    static_cast<float>(static_cast<int32_t>(display->Width())),
                    static_cast<float>(static_cast<int32_t>(display->Height())), std::nullopt,
                    display->MaterialName());
            }
            // Building i takes label i, the same pairing ApplyToGameState uses, so the drop and
            // the saved entry agree on the building's identity.
            drops.push_back(std::make_shared<BuildingDropCtor>(
                Definition(did, sprite, BuildingDrop::GetScreenCollectionDestination(), false),
                utcNow, Identity(names->Get(static_cast<size_t>(i)).AsString())));
        }
    }
    for (int32_t did : *reward->RecipeUnlocks()) {
        // Recipes and movies force a tap to collect, buildings do not, and a resource drop follows
        // the resource's own setting.
        drops.push_back(std::make_shared<RecipeDropCtor>(
            Definition(did, IconSprite(simulation, RewardDropManager::recipeIcon),
                       RecipeDrop::GetScreenCollectionDestination(), true),
            utcNow));
    }
    for (int32_t did : *reward->MovieUnlocks()) {
        drops.push_back(std::make_shared<MovieDropCtor>(
            Definition(did, IconSprite(simulation, RewardDropManager::movieIcon),
                       MovieDrop::GetScreenCollectionDestination(), true),
            utcNow));
        if (simulation.analytics) simulation.analytics->LogMovieDrop(MovieDropName(did), level);
    }
    auto results = std::make_shared<RewardDropResults>();
    results->buildingLabels = labels;
    // This call receives the identity list to fill. Without a drop manager the result still
    // carries the labels, but no identities, and nothing enters the world.
    if (simulation.DropManager())
        simulation.DropManager()->AddDrops(dropPosition, drops, results->dropIdentities,
                                           simulation);
    return results;
}

std::string RewardManager::MovieDropName(int32_t movieDid) {
    char text[32];
    // Four is a minimum width, so 7 gives movie_0007 and 12345 gives movie_12345; the longest
    // int32_t text, with its sign, fits the buffer.
    std::snprintf(text, sizeof text, "movie_%04d", movieDid);
    return text;
}

void RewardManager::GenerateDividedRewardDrops(Simulation& simulation, int32_t resourceDid,
                                               std::vector<ItemDropCtorPtr>& rewardDrops,
                                               uint64_t utcNow, int32_t amountOfCurrentRewardToDrop,
                                               int32_t /*amountOfNextRewardToDrop*/) {
    const int32_t a = amountOfCurrentRewardToDrop;
    const int32_t n =
        CommonUtils::IsNonParticleDevice() ? 1 : platform::Random::Shared().Next(1, 6);
    // The strict comparison keeps every share at 1 or more. With a = 17 and n = 5 the drops are 3,
    // 3, 3, 3 and 5; with a = 3 and n = 5 they are 1, 1 and 1. Either way they add up to a, and an
    // a of 0 or less makes none.
    if (n < a) {
        for (int32_t i = 0; i < n; ++i)
            AddResourceDrop(simulation, resourceDid, i == n - 1 ? a / n + a % n : a / n,
                            rewardDrops, utcNow);
    } else {
        for (int32_t i = 0; i < a; ++i)
            AddResourceDrop(simulation, resourceDid, 1, rewardDrops, utcNow);
    }
}

bool RewardManager::ReleaseDisplayController(Simulation& simulation,
                                             const std::shared_ptr<IDisplayController>& dc) {
    // False without a sprite pool, for a null sprite, and for one the pool did not hand out.
    return simulation.rewardDropManager && simulation.rewardDropManager->ReleaseDrop(dc);
}

}  // namespace town
