// The rewards of live-event actions: the action becomes a one-bucket reward definition, the
// rolled reward is cut to the buildings' instance limits, costume and movie unlocks apply, and the
// reward is given to the game and recorded as "rra".
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/MovieManager.h"
#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "economy/costumes/CostumeManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/NumberText.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/actions/ReceiveRewardAction.h"
#include "session/Session.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// The currency keys of an action and the resource each one pays.
struct CurrencyKey {
    std::string_view key;
    const int32_t* resource;
};
const CurrencyKey kCurrencyKeys[] = {
    {"hard_currency", &ResourceManager::HARD_CURRENCY},
    {"soft_currency", &ResourceManager::SOFT_CURRENCY},
    {"xp", &ResourceManager::XP},
};

// An unlock that the reward name asks for: the id after the prefix's length and the action's
// "unlock_type". The id is -1 when the name lacks the prefix, the id does not parse or the unlock
// type is empty.
struct Unlock {
    int32_t id = -1;
    std::string type;
};

Unlock UnlockOf(std::string_view rewardName, std::string_view prefix,
                const std::shared_ptr<CirrantDictionary>& custom) {
    Unlock unlock;
    if (rewardName.find(prefix) == std::string_view::npos) return unlock;
    try {
        unlock.id = NumberText::ParseInt32(rewardName.substr(prefix.size()));
    } catch (const Exception&) {
        unlock.id = -1;
    }
    const auto type =
        custom ? std::dynamic_pointer_cast<CirrantValue>(custom->objectWithKey("unlock_type"))
               : nullptr;
    unlock.type = CirrantValue::ToText(type).value_or("");
    if (unlock.type.empty()) unlock.id = -1;
    return unlock;
}

}  // namespace

void Session::PopulateRewardDict(std::string_view prefix, const DictPtr& dict,
                                 std::string_view rewardName, int32_t quantity) {
    if (!rewardName.starts_with(prefix)) return;
    dict->Set(std::string(rewardName.substr(prefix.size())), Value(quantity));
}

int32_t Session::OwnedBuildingCount(const Game& game, int32_t did) {
    if (!game.simulation || !game.inventory)
        throw InvalidOperationException("The game has no world or inventory to count buildings in");
    const auto placed = game.simulation->FindAllSimulateds(did, EntityType::BUILDING).size();
    return static_cast<int32_t>(placed) + game.inventory->GetNumItems(did);
}

void Session::GiveCirrantReward(const CirrantEvent::CirrantEventAction& reward) {
    DictPtr resources = Dictionary::Create();
    DictPtr buildings = Dictionary::Create();
    DictPtr recipes = Dictionary::Create();
    DictPtr movies = Dictionary::Create();
    DictPtr costumes = Dictionary::Create();

    std::string rewardName = reward.Value;
    for (const CurrencyKey& currency : kCurrencyKeys) {
        if (reward.Key != currency.key) continue;
        resources->Set(std::to_string(*currency.resource), Value(reward.Quantity));
        rewardName = reward.Key;
    }
    const Unlock costume = UnlockOf(rewardName, "costume_", reward.Custom);
    const Unlock movie = UnlockOf(rewardName, "movie_", reward.Custom);
    const bool addCostume = costume.id != -1 && costume.type == "add";

    PopulateRewardDict("building_", buildings, rewardName, reward.Quantity);
    PopulateRewardDict("movie_", movies, rewardName, reward.Quantity);
    PopulateRewardDict("recipe_", recipes, rewardName, reward.Quantity);
    if (addCostume) PopulateRewardDict("costume_", costumes, rewardName, reward.Quantity);
    if (movie.id != -1 && movie.type == "add")
        PopulateRewardDict("movie_", movies, rewardName, reward.Quantity);

    DictPtr definition = Dictionary::Create();
    definition->Set("resources", resources);
    definition->Set("recipes", recipes);
    definition->Set("movies", movies);
    definition->Set("buildings", buildings);
    if (addCostume) definition->Set("costumes", costumes);

    if (!theGame_) return;
    Game& game = *theGame_;
    if (!game.simulation) throw InvalidOperationException("A reward needs the game's world");
    RewardPtr given =
        RewardDefinition::FromDict(definition)->GenerateReward(*game.simulation, false);
    if (!given) given = std::make_shared<Reward>();

    // The limit counts what stands in the town and what waits in the inventory; a reward of
    // several buildings is cut to what the limit still allows rather than given whole.
    const int32_t level = game.resourceManager->PlayerLevelAmount();
    for (auto it = given->BuildingAmounts()->begin(); it != given->BuildingAmounts()->end(); ++it) {
        const int32_t did = it->first;
        const auto blueprint = EntityManager::GetBlueprint(EntityType::BUILDING, did, true);
        if (!blueprint) continue;
        const std::optional<int32_t> limit = blueprint->GetInstanceLimitByLevel(level);
        if (!limit) continue;
        const int32_t allowed = std::max(0, *limit - OwnedBuildingCount(game, did));
        if (it->second <= allowed) continue;
        MVUtils::ErrorLog("Cannot add another instance of this building since instance limit of " +
                          std::to_string(*limit) + " has been reached!");
        it.value() = allowed;
    }

    if (costume.id != -1) {
        if (!game.costumeManager)
            throw InvalidOperationException("A costume reward needs the costumes");
        CostumeManager& wardrobe = *game.costumeManager;
        if (costume.type == "remove") {
            if (wardrobe.IsCostumeUnlocked(costume.id)) wardrobe.RemoveCostume(costume.id);
        } else if (costume.type == "unlock_store") {
            wardrobe.UnLockCostumeInStore(costume.id);
        } else if (costume.type == "lock_store") {
            wardrobe.LockCostumeInStore(costume.id);
        }
    }
    if (movie.id != -1) {
        if (!game.movieManager) throw InvalidOperationException("A movie reward needs the movies");
        game.movieManager->UnlockMovie(movie.id);
    }

    game.ApplyReward(given, MVUtils::EpochTime(), false);
    game.ModifyGameState(std::make_shared<ReceiveRewardAction>(given, rewardName));
}

}  // namespace town
