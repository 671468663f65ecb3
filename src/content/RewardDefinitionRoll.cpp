// Rolling a reward definition into a concrete reward for the player of a running world.
#include <memory>
#include <unordered_set>

#include "content/MovieManager.h"
#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "economy/costumes/CostumeManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/rewards/RewardCap.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// Looks only at whether there are entries, so a map holding an amount of 0 is not empty.
bool IsEmpty(const AmountMapPtr& amounts) { return !amounts || amounts->empty(); }

// Throws for an unknown did, so content that names a missing resource fails here with the id in
// the message.
const Resource& ResourceOf(const ResourceManager& resourceMgr, int32_t did) {
    const ResourceTable& table = resourceMgr.Resources();
    auto it = table.find(did);
    if (it == table.end())
        throw KeyNotFoundException("The given key '" + std::to_string(did) +
                                   "' was not present in the dictionary.");
    return *it->second;
}

// Filters the rolled recipes down to those the player can receive. A null roll gives an empty
// list, which lets Collect test the result without a null check.
IdListPtr GrantedRecipes(Simulation& simulation, const AmountMapPtr& rolled, bool forceReward) {
    auto granted = std::make_shared<IdList>();
    if (!rolled) return granted;
    const CraftingManager& crafting = *simulation.craftManager;
    // Read once before the loop. Granting only fills the list and unlocks nothing, so the sets
    // stay valid for the whole pass.
    const IdSet unlocked = crafting.UnlockedRecipesCopy();
    const IdSet reserved = crafting.ReservedRecipesCopy();
    const int32_t level = simulation.resourceManager->Query(ResourceManager::LEVEL);
    for (const auto& [id, amount] : *rolled) {
        auto recipe = crafting.Recipes().find(id);
        if (recipe == crafting.Recipes().end()) {
            MVUtils::WarningLog(Value("missing recipe: " + std::to_string(id) +
                                      "! make sure this is a recipe and NOT a resource id"));
            // A bad id costs only its own entry; the remaining recipes are still considered.
            continue;
        }
        // The amount acts as a yes or no: 1 and 5 both grant the recipe once, while 0 skips it.
        if (amount < 1 || unlocked.count(id) > 0 || reserved.count(id) > 0) continue;
        if (level < recipe->second->minimumLevel) continue;
        // Forcing bypasses only this last test. Recipes that are already unlocked, reserved or
        // above the player's level are refused even then.
        if (forceReward || crafting.CanMakeRecipe(id)) granted->push_back(id);
    }
    return granted;
}

IdListPtr GrantedMovies(Simulation& simulation, const AmountMapPtr& rolled) {
    auto granted = std::make_shared<IdList>();
    if (!rolled) return granted;
    const std::unordered_set<int32_t> owned = simulation.movieManager->UnlockedMovies();
    for (const auto& [id, amount] : *rolled) {
        // Movies already owned are dropped, so a roll that yields nothing else can end in the
        // consolation reward.
        if (amount > 0 && owned.count(id) == 0) granted->push_back(id);
    }
    return granted;
}

IdListPtr GrantedCostumes(Simulation& simulation, const AmountMapPtr& rolled) {
    auto granted = std::make_shared<IdList>();
    if (!rolled) return granted;
    const CostumeManager& costumes = *simulation.game->costumeManager;
    for (const auto& [id, amount] : *rolled) {
        if (amount > 0 && !costumes.IsCostumeUnlocked(id)) granted->push_back(id);
    }
    return granted;
}

}  // namespace

RewardPtr RewardDefinition::GenerateReward(Simulation& simulation, bool forceReward) {
    return GenerateReward(simulation, false, forceReward);
}

RewardPtr RewardDefinition::GenerateReward(Simulation& simulation, bool inferThoughtIconIfNull,
                                           bool forceReward) {
    // A new object for each roll, because GenerateReward may change the reward it returns. Without
    // a summary the random-land flag is false.
    auto consolation =
        std::make_shared<Reward>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, summary && summary->RandomLand(), std::nullopt);
    return GenerateReward(simulation, std::move(consolation), inferThoughtIconIfNull, forceReward);
}

// Draws a bucket, has Collect turn it into a reward and then applies the cap. A draw that picks no
// bucket returns null before the consolation reward is considered.
RewardPtr RewardDefinition::GenerateReward(Simulation& simulation, RewardPtr consolationReward,
                                           bool inferThoughtIconIfNull, bool forceReward) {
    GeneratorBucketPtr bucket = generatorBuckets->Spin();
    if (!bucket) return nullptr;
    RewardPtr result =
        Collect(simulation, *bucket, consolationReward, inferThoughtIconIfNull, forceReward);
    // The order of the tests matters: a forced or null result never reaches the filter. When
    // Collect returned the consolation reward, the filter and the addition below work on the
    // caller's own object, so pass one that may be changed.
    if (!forceReward && result && simulation.rewardCap->Filter(simulation, result)) {
        AmountMap& amounts = *result->ResourceAmounts();
        auto it = amounts.find(ResourceManager::SOFT_CURRENCY);
        // Adds to any soft currency already there, or creates the entry: 10 rolled plus 25 gives
        // 35, and none gives 25.
        if (it == amounts.end())
            amounts.emplace(ResourceManager::SOFT_CURRENCY,
                            RewardCap::CONSOLATION_SOFT_CURRENCY_AMOUNT);
        else
            it.value() = Resource::Saturate(static_cast<int64_t>(it->second) +
                                            RewardCap::CONSOLATION_SOFT_CURRENCY_AMOUNT);
    }
    return result;
}

RewardPtr RewardDefinition::Collect(Simulation& simulation, const GeneratorBucket& bucket,
                                    const RewardPtr& consolationReward, bool inferThoughtIconIfNull,
                                    bool forceReward) const {
    // One draw per generator in this order: resources, buildings, recipes, movies, costumes.
    AmountMapPtr resources = ProbabilityDictionary::GenerateAmounts(bucket.resourcesGenerator);
    AmountMapPtr buildings = ProbabilityDictionary::GenerateAmounts(bucket.buildingsGenerator);
    AmountMapPtr recipes = ProbabilityDictionary::GenerateAmounts(bucket.recipesGenerator);
    AmountMapPtr movies = ProbabilityDictionary::GenerateAmounts(bucket.moviesGenerator);
    AmountMapPtr costumes = ProbabilityDictionary::GenerateAmounts(bucket.costumesGenerator);

    // Filtering comes before the emptiness test, so a roll made up only of things the player
    // already has counts as nothing received.
    IdListPtr grantedRecipes = GrantedRecipes(simulation, recipes, forceReward);
    IdListPtr grantedMovies = GrantedMovies(simulation, movies);
    IdListPtr grantedCostumes = GrantedCostumes(simulation, costumes);

    if (IsEmpty(resources) && IsEmpty(buildings) && grantedRecipes->empty() &&
        grantedMovies->empty() && grantedCostumes->empty())
        return consolationReward;

    // The definition's own summary is used, not the bucket's. An icon set there takes priority
    // over an inferred one.
    std::optional<std::string> icon = summary ? summary->ThoughtIcon() : std::nullopt;
    if (!icon && inferThoughtIconIfNull)
        icon = InferThoughtIcon(resources, *simulation.resourceManager);
    // The null arguments are positions, cleared lands and building unlocks, which the constructor
    // turns into empty containers. A null buildings or resources map is replaced in the same way.
    return std::make_shared<Reward>(std::move(resources), std::move(buildings), nullptr,
                                    std::move(grantedRecipes), std::move(grantedMovies),
                                    std::move(grantedCostumes), nullptr, nullptr,
                                    summary && summary->RandomLand(), std::move(icon));
}

std::optional<std::string> RewardDefinition::InferThoughtIcon(
    const AmountMapPtr& resourceAmounts, const ResourceManager& resourceMgr) const {
    if (!resourceAmounts) return std::nullopt;
    // The first pass looks for something more distinctive than the common currencies; with several
    // candidates, the map's own order decides. The amount is not looked at.
    for (const auto& [did, amount] : *resourceAmounts) {
        if (did == ResourceManager::SOFT_CURRENCY || did == ResourceManager::HARD_CURRENCY ||
            did == ResourceManager::XP || did == ResourceManager::LEVEL)
            continue;
        return ResourceOf(resourceMgr, did).GetResourceTexture();
    }
    std::optional<std::string> icon;
    // Reached only when nothing but these common resources was rolled. The order is by priority,
    // not amount: 1 hard currency with 500 soft currency still shows the hard currency icon. A
    // lone level gives no icon.
    for (int32_t did :
         {ResourceManager::HARD_CURRENCY, ResourceManager::SOFT_CURRENCY, ResourceManager::XP}) {
        if (IdToStringHelper(did, icon, resourceAmounts, resourceMgr)) return icon;
    }
    return std::nullopt;
}

bool RewardDefinition::IdToStringHelper(int32_t productId, std::optional<std::string>& rv,
                                        const AmountMapPtr& resourceAmounts,
                                        const ResourceManager& resourceMgr) {
    // On false rv is left untouched, so the caller can try the next id with the same variable.
    if (!resourceAmounts || resourceAmounts->count(productId) == 0) return false;
    rv = ResourceOf(resourceMgr, productId).GetResourceTexture();
    return true;
}

}  // namespace town
