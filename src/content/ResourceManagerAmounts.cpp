// ResourceManager: queries and the changes of the player's amounts.
#include <optional>
#include <unordered_map>
#include <utility>

#include "content/Blueprint.h"
#include "content/Catalog.h"
#include "content/EntityManager.h"
#include "content/KXMarketOffer.h"
#include "content/ResourceManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/crafting/CraftingRecipe.h"
#include "economy/leveling/LevelingManager.h"
#include "economy/rewards/RewardCap.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "services/store/PlayHavenController.h"
#include "session/Session.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/TriggerRouter.h"

namespace town {

namespace {

// Below these amounts a spend of the currency asks for a low-balance ad placement.
constexpr int32_t kLowHardCurrency = 19;
constexpr int32_t kLowSoftCurrency = 99;

// Hands the trigger for a finished amount change to the game's router. Spend and Add call it as
// their last step, so a missing router throws when the amount has already changed.
void Route(Game& game, const TriggerPtr& trigger) {
    if (!game.triggerRouter) throw NullReferenceException("The game has no trigger router.");
    game.triggerRouter->RouteTrigger(trigger, game);
}

// One feature-unlock event for each store offer of a market category whose blueprint's
// "level.minimum" lies in (oldLevel, newLevel]. A game without a catalog reports nothing.
void LogFeatureUnlocks(Game& game, int32_t oldLevel, int32_t newLevel) {
    // Runs in two passes: the first indexes the offers by identity, the second walks the market
    // categories and looks each did up in that index. Going by category is what supplies the type
    // an offer may lack and the category name reported with the event.
    if (!game.catalog) return;
    const DictPtr& catalog = game.catalog->CatalogDict();
    std::unordered_map<int32_t, KXMarketOfferPtr> offers;
    for (const Value& element : *MVUtils::LoadList(catalog, "offers", ListKind::Dictionary)) {
        DictPtr offer = element.AsDictionary();
        // An offer without the key counts as shown; only an explicit false leaves it out.
        if (offer->ContainsKey("show_in_store") && !MVUtils::LoadBool(offer, "show_in_store"))
            continue;
        auto built = std::make_shared<KXMarketOffer>(offer);
        // When two offers share an identity, the later one in the list replaces the earlier.
        offers[built->identity] = built;
    }
    for (const KXMarketCategoryPtr& category : game.catalog->MarketCategories()) {
        for (int32_t did : category->Dids()) {
            auto found = offers.find(did);
            if (found == offers.end()) continue;
            KXMarketOffer& offer = *found->second;
            // The type is written into the indexed offer, so a did listed in two categories keeps
            // the type of the first one that filled it in.
            if (!offer.type) offer.type = category->Type();
            std::shared_ptr<Blueprint> blueprint =
                EntityManager::GetBlueprint(offer.type, did, true);
            if (!blueprint) continue;
            const int32_t minLevel =
                MVUtils::LoadIntObjectHelper(blueprint->Invariable().Item("level.minimum"));
            // Going from level 4 to 6 reports minimums 5 and 6 but not 4, which was reached
            // before. A fall in level satisfies no minimum and reports nothing.
            if (oldLevel < minLevel && newLevel >= minLevel) {
                AnalyticsWrapper::LogFeatureUnlocked(
                    game, blueprint->Invariable().Item("name").AsNullableString(),
                    category->DeltaDNAName());
            }
        }
    }
}

}  // namespace

// The throwing lookup behind Query and the methods that change a single resource. Code that has to
// tolerate an unknown did, such as HasEnough and LoadResources, searches the table itself.
const Resource& ResourceManager::Get(int32_t resourceId) const {
    auto it = resources->find(resourceId);
    if (it == resources->end()) {
        throw KeyNotFoundException("The given key '" + std::to_string(resourceId) +
                                   "' was not present in the dictionary.");
    }
    return *it->second;
}

Resource& ResourceManager::Get(int32_t resourceId) {
    // std::as_const selects the const overload; without it this method would call itself without
    // end. The cast only takes back the const added here, as the manager is not const in this
    // overload.
    return const_cast<Resource&>(std::as_const(*this).Get(resourceId));
}

int32_t ResourceManager::Query(int32_t resourceId) const { return Get(resourceId).Amount(); }

// An amount equal to the minimum is enough. An unknown did gives false even for a minimum of 0,
// and Spend relies on this to turn such dids away before it calls Get.
bool ResourceManager::HasEnough(int32_t resourceId, int32_t minimumAmount) const {
    auto it = resources->find(resourceId);
    return it != resources->end() && it->second->Amount() >= minimumAmount;
}

// Each entry is tested against the current amount by itself, and nothing is reserved. An empty
// cost can be paid.
bool ResourceManager::CanPay(const CostPtr& cost) const {
    for (const auto& [did, amount] : *cost->ResourceAmounts()) {
        if (!HasEnough(did, amount)) {
            auto it = resources->find(did);
            MVUtils::DebugLog("Not enough " +
                              (it == resources->end() ? std::to_string(did) : it->second->Name()));
            return false;
        }
    }
    return true;
}

void ResourceManager::Spend(int32_t resourceId, int32_t amount, Game& game) {
    // A shortage is only logged: the caller gets no exception or return value, and no analytics
    // event or trigger follows.
    if (!HasEnough(resourceId, amount)) {
        MVUtils::ErrorLog("Not enough of this resource(" + std::to_string(resourceId) + ")");
        return;
    }
    Resource& resource = Get(resourceId);
    const bool watching = session && session->gameInitialized;
    // The amount has to be read before the subtraction, because a placement depends on crossing
    // the threshold, not on being under it. Hard currency falling from 25 to 15 crosses 19 and
    // asks for one; a further spend from 15 to 10 starts below and asks for none.
    const int32_t before = resource.Amount();
    const bool watchHard = watching && resourceId == HARD_CURRENCY && before > kLowHardCurrency;
    const bool watchSoft = watching && resourceId == SOFT_CURRENCY && before > kLowSoftCurrency;
    resource.SubtractAmount(amount);
    // One placement per fall past a threshold, for the currency that was spent.
    if (session && session->playHavenController) {
        if (watchHard && resource.Amount() <= kLowHardCurrency)
            session->playHavenController->RequestContent(
                PlayHavenController::LOW_BALANCE_JJ_PLACEMENT);
        if (watchSoft && resource.Amount() <= kLowSoftCurrency)
            session->playHavenController->RequestContent(
                PlayHavenController::LOW_BALANCE_COINS_PLACEMENT);
    }
    // Only resources with a tag are reported. The level is read after the subtraction, so spending
    // the level resource itself would report the lowered level.
    if (resource.Tag() && game.analytics)
        game.analytics->LogResourceEconomySink(*resource.Tag(), amount, PlayerLevelAmount());
    // The trigger carries a spend as a negative amount. Widening to 64 bits first keeps the
    // negation of the lowest int32 from overflowing.
    Route(game, CreateModifyResourceTrigger(resourceId, Resource::Saturate(-int64_t{amount})));
}

void ResourceManager::Spend(const CostPtr& cost, Game& game) {
    // Entries are spent one after another, each with its own check, events and trigger. One that
    // falls short is logged and passed over while the others still go through; CanPay is the test
    // for the cost as a whole.
    for (const auto& [did, amount] : *cost->ResourceAmounts()) Spend(did, amount, game);
}

void ResourceManager::Add(int32_t resourceId, int32_t amount, Game& game) {
    // Taken before the change because the resource being added may be the level itself, and the
    // comparison further down would then find no difference.
    const int32_t oldLevel = PlayerLevelAmount();
    Resource& resource = Get(resourceId);
    resource.AddAmount(amount);
    if (resource.Tag() && game.analytics) {
        game.analytics->LogResourceEconomySource(*resource.Tag(), amount, oldLevel,
                                                 PlayerLevelAmount(), *this);
    }
    const int32_t newLevel = PlayerLevelAmount();
    if (newLevel != oldLevel) {
        if (!game.levelingManager || !game.simulation)
            throw NullReferenceException("The game has no leveling manager or simulation.");
        // The new level is already in the table here, and the trigger is routed only at the end,
        // so an exception in this block leaves the level raised with no trigger sent.
        const int32_t xpNeeded = game.levelingManager->GetXpRequiredForLevel(newLevel);
        // These rewards are rolled only to be reported, never granted: the daily cap they pass
        // through is put back as it was, so they use none of its allowance.
        std::vector<RewardPtr> rewards;
        {
            const std::shared_ptr<RewardCap>& cap = game.simulation->rewardCap;
            // Copies the cap object, not the pointer to it. A second pointer would show the same
            // changes the roll makes and leave nothing to restore.
            const std::optional<RewardCap> before =
                cap ? std::optional<RewardCap>(*cap) : std::nullopt;
            try {
                rewards =
                    game.levelingManager->GetLevelUpRewards(*game.simulation, oldLevel, xpNeeded);
            } catch (...) {
                // The failure path must restore the cap as well, or a roll that threw halfway
                // would still use up allowance.
                if (before) *cap = *before;
                throw;
            }
            if (before) *cap = *before;
        }
        AnalyticsWrapper::LogLevelUp(game, rewards, newLevel);
        // The unlocks come from the catalog of the session's game.
        if (session && session->TheGame())
            LogFeatureUnlocks(*session->TheGame(), oldLevel, newLevel);
    }
    // The requested amount, also when the cap kept part of it back.
    Route(game, CreateModifyResourceTrigger(resourceId, amount));
}

void ResourceManager::SellFor(const CostPtr& cost, Game& game) {
    // Every entry goes through Add, so each one has its own analytics event, level check and
    // trigger.
    for (const auto& [did, amount] : *cost->ResourceAmounts()) Add(did, amount, game);
}

void ResourceManager::PurchaseResourcesWithHardCurrency(int32_t hcCost, const CostPtr& resources,
                                                        Game& game) {
    Spend(HARD_CURRENCY, hcCost, game);
    for (const auto& [did, amount] : *resources->ResourceAmounts()) Add(did, amount, game);
}

void ResourceManager::SetPurchasedResources(const CostPtr& resources) {
    for (const auto& [did, amount] : *resources->ResourceAmounts()) {
        // An unknown did throws here, and the entries before it keep their new purchased amounts.
        Get(did).SetAmountPurchased(amount);
        MVUtils::DebugLog("SetPurchasedResources: " + std::to_string(did) + " : " +
                          std::to_string(amount));
    }
}

void ResourceManager::LoadResources(const ListPtr& saved) {
    // Declared outside the try block so that the handler can still read them. They are not reset
    // between entries: if the third entry fails on "amount_earned", the error carries its did with
    // the second entry's earned and spent values.
    int32_t did = -1;
    int32_t earned = -1;
    int32_t spent = -1;
    try {
        if (!saved) throw NullReferenceException("The saved resource list is null.");
        for (const Value& element : *saved) {
            DictPtr entry = element.AsDictionary();
            did = MVUtils::LoadInt(entry, "did");
            earned = MVUtils::LoadInt(entry, "amount_earned");
            spent = MVUtils::LoadInt(entry, "amount_spent");
            auto it = resources->find(did);
            if (it == resources->end()) {
                // A saved did that the table lacks is skipped with a warning, so the rest of the
                // list still loads.
                MVUtils::WarningLog("Invalid resource found - did = " + std::to_string(did));
                continue;
            }
            it->second->SetAmounts(earned, spent);
            // Read after the earned and spent counts are stored, so a malformed purchased amount
            // fails with those two already applied to the resource.
            it->second->SetAmountPurchased(MVUtils::LoadInt(entry, "amount_purchased"));
        }
    } catch (const Exception& e) {
        DictPtr data = e.Data();
        data->Set("did", did);
        data->Set("amount_earned", earned);
        data->Set("amount_spent", spent);
        data->Set("error_code", 303);
        // Rethrows the same exception object, so its concrete type is kept for the callers.
        throw;
    }
}

void ResourceManager::UpdateLevelExpToMilestone(const LevelingManager& manager) {
    const int32_t level = PlayerLevelAmount();
    // At the top level there is no next requirement to bound the band, so XP is left as it is.
    if (level >= manager.MaxLevel()) return;
    const int32_t low = manager.GetXpRequiredForLevel(level);
    const int32_t high = manager.GetXpRequiredForLevel(level + 1);
    Resource& xp = Get(XP);
    // With 100 XP required for this level and 250 for the next, an amount of 80 sets the earned
    // count to 100, and 300 sets it to 249, one short of the next level. Amounts from 100 to 249
    // stay untouched.
    if (xp.Amount() < low) {
        xp.SetAmountEarned(low);
    } else if (xp.Amount() >= high) {
        xp.SetAmountEarned(Resource::Saturate(int64_t{high} - 1));
    }
}

float ResourceManager::QueryProgressPercentage(
    const IResourceProgressCalculator& calculator) const {
    return calculator.ComputeProgressPercentage(*resources);
}

std::string ResourceManager::QueryProgressFraction(
    const IResourceProgressCalculator& calculator) const {
    return calculator.ComputeProgressFraction(*resources);
}

std::vector<int32_t> ResourceManager::ConsumableProducts(
    const CraftingManager& craftManager) const {
    std::vector<int32_t> out;
    // The result keeps the order of the crafting manager's product list.
    for (int32_t did : craftManager.UnlockedProductsShallowCopy()) {
        if (consumableResources.count(did)) out.push_back(did);
    }
    return out;
}

int32_t ResourceManager::GetNumDisplayableResources() const {
    int32_t count = 0;
    for (const auto& [did, resource] : *resources) {
        if (resource->GetResourceTexture()) ++count;
    }
    return count;
}

void ResourceManager::UpdateProductGroups(const CraftingManager& craftManager) {
    for (const auto& [did, recipe] : craftManager.Recipes()) {
        if (!recipe->productGroup) continue;
        // Categories are tried in the order they were inserted, and the break stops a recipe from
        // being filed again under a later category with the same group name. A recipe whose group
        // name matches none is filed nowhere.
        for (const auto& [name, category] : resourceCategories) {
            if (ResourceProductGroupPtr group =
                    category->GetProductGroupByName(*recipe->productGroup)) {
                group->AddRecipe(craftManager, *recipe);
                break;
            }
        }
    }
}

std::vector<int32_t> ResourceManager::SortRecipesByProductGroup(
    const CraftingManager& craftManager, const std::vector<int32_t>& unsortedList) const {
    // The given list serves only as a filter; the order comes from the walk below. Repeats in it
    // collapse: {7, 3, 7} gives {3, 7} when one group ranks 3 before 7. UpdateProductGroups has to
    // run first, since it files the recipes read here.
    const std::unordered_set<int32_t> wanted(unsortedList.begin(), unsortedList.end());
    std::vector<int32_t> out;
    for (const std::string& categoryName : resourceCategoryOrder) {
        auto category = resourceCategories.find(categoryName);
        if (category == resourceCategories.end())
            throw KeyNotFoundException("Unknown resource category: " + categoryName);
        for (const ResourceProductGroupPtr& group : category->second->productGroups) {
            for (int32_t did : group->recipeDids) {
                // Each did filed in a group must be known to the crafting manager passed in, so it
                // should be the one the groups were filled from.
                const int32_t identity = craftManager.GetRecipeById(did)->identity;
                if (wanted.count(identity)) out.push_back(identity);
            }
        }
    }
    return out;
}

std::vector<std::string> ResourceManager::GetFilesToLoad() const {
    return MVUtils::GetFilesInPath(QUESTS_PATH, "resources.json");
}

ListPtr ResourceManager::ToDict() const {
    // The list and its entries are built anew on each call, so editing them does not reach the
    // table.
    auto out = List::Create(ListKind::Dictionary);
    for (const auto& [did, resource] : *resources) {
        DictPtr entry = Dictionary::Create();
        entry->Set("did", did);
        entry->Set("amount", resource->Amount());
        out->Add(entry);
    }
    return out;
}

std::string ResourceManager::ToString() const {
    std::string out = "Resources:\n";
    bool first = true;
    for (const auto& [did, resource] : *resources) {
        // The line break goes between entries, so the text does not end in one; an empty table
        // gives the heading line alone.
        if (!first) out += "\n";
        first = false;
        out += "\t" + resource->Name() + ": " + resource->ToString();
    }
    return out;
}

}  // namespace town
