// The side effects of ResourceManager's Spend and Add that reach past the resource table: the
// low-balance ad placements, the economy analytics, the level-up rewards and feature unlocks,
// and the resource trigger routed through the game.
#include "session/ResourceSideEffects.h"

#include <optional>
#include <unordered_map>

#include "content/Blueprint.h"
#include "content/Catalog.h"
#include "content/EntityManager.h"
#include "content/KXMarketOffer.h"
#include "content/ResourceManager.h"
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

using Change = ResourceManager::AmountChange;

// Below these amounts a spend of the currency asks for a low-balance ad placement.
constexpr int32_t kLowHardCurrency = 19;
constexpr int32_t kLowSoftCurrency = 99;

void Route(Game& game, const TriggerPtr& trigger) {
    if (!game.triggerRouter) throw NullReferenceException("The game has no trigger router.");
    game.triggerRouter->RouteTrigger(trigger, game);
}

// One feature-unlock event for each store offer of a market category whose blueprint's
// "level.minimum" lies in (oldLevel, newLevel]. A game without a catalog reports nothing.
void LogFeatureUnlocks(Game& game, int32_t oldLevel, int32_t newLevel) {
    if (!game.catalog) return;
    const DictPtr& catalog = game.catalog->CatalogDict();
    std::unordered_map<int32_t, KXMarketOfferPtr> offers;
    for (const Value& element : *MVUtils::LoadList(catalog, "offers", ListKind::Dictionary)) {
        DictPtr offer = element.AsDictionary();
        if (offer->ContainsKey("show_in_store") && !MVUtils::LoadBool(offer, "show_in_store"))
            continue;
        auto built = std::make_shared<KXMarketOffer>(offer);
        offers[built->identity] = built;
    }
    for (const KXMarketCategoryPtr& category : game.catalog->MarketCategories()) {
        for (int32_t did : category->Dids()) {
            auto found = offers.find(did);
            if (found == offers.end()) continue;
            KXMarketOffer& offer = *found->second;
            if (!offer.type) offer.type = category->Type();
            std::shared_ptr<Blueprint> blueprint =
                EntityManager::GetBlueprint(offer.type, did, true);
            if (!blueprint) continue;
            const int32_t minLevel =
                MVUtils::LoadIntObjectHelper(blueprint->Invariable().Item("level.minimum"));
            if (oldLevel < minLevel && newLevel >= minLevel) {
                AnalyticsWrapper::LogFeatureUnlocked(
                    game, blueprint->Invariable().Item("name").AsNullableString(),
                    category->DeltaDNAName());
            }
        }
    }
}

// One placement per fall past a threshold, for the currency that was spent.
void RequestLowBalancePlacement(const Change& c) {
    Session* session = c.session;
    if (!session || !session->gameInitialized || !session->playHavenController) return;
    const int32_t after = c.resource.Amount();
    if (c.resourceId == ResourceManager::HARD_CURRENCY && c.before > kLowHardCurrency &&
        after <= kLowHardCurrency)
        session->playHavenController->RequestContent(PlayHavenController::LOW_BALANCE_JJ_PLACEMENT);
    if (c.resourceId == ResourceManager::SOFT_CURRENCY && c.before > kLowSoftCurrency &&
        after <= kLowSoftCurrency)
        session->playHavenController->RequestContent(
            PlayHavenController::LOW_BALANCE_COINS_PLACEMENT);
}

void LogEconomySink(const Change& c) {
    if (c.resource.Tag() && c.game.analytics)
        c.game.analytics->LogResourceEconomySink(*c.resource.Tag(), c.amount,
                                                 c.manager.PlayerLevelAmount());
}

void RouteSpend(const Change& c) {
    Route(c.game, ResourceManager::CreateModifyResourceTrigger(
                      c.resourceId, Resource::Saturate(-int64_t{c.amount})));
}

void LogEconomySource(const Change& c) {
    if (c.resource.Tag() && c.game.analytics) {
        c.game.analytics->LogResourceEconomySource(*c.resource.Tag(), c.amount, c.levelBefore,
                                                   c.manager.PlayerLevelAmount(), c.manager);
    }
}

void LevelUp(const Change& c) {
    const int32_t oldLevel = c.levelBefore;
    const int32_t newLevel = c.manager.PlayerLevelAmount();
    if (newLevel == oldLevel) return;
    Game& game = c.game;
    if (!game.levelingManager || !game.simulation)
        throw NullReferenceException("The game has no leveling manager or simulation.");
    const int32_t xpNeeded = game.levelingManager->GetXpRequiredForLevel(newLevel);
    // These rewards are rolled only to be reported, never granted: the daily cap they pass
    // through is put back as it was, so they use none of its allowance.
    std::vector<RewardPtr> rewards;
    {
        const std::shared_ptr<RewardCap>& cap = game.simulation->rewardCap;
        const std::optional<RewardCap> before = cap ? std::optional<RewardCap>(*cap) : std::nullopt;
        try {
            rewards = game.levelingManager->GetLevelUpRewards(*game.simulation, oldLevel, xpNeeded);
        } catch (...) {
            if (before) *cap = *before;
            throw;
        }
        if (before) *cap = *before;
    }
    AnalyticsWrapper::LogLevelUp(game, rewards, newLevel);
    // The unlocks come from the catalog of the session's game.
    Session* session = c.session;
    if (session && session->TheGame()) LogFeatureUnlocks(*session->TheGame(), oldLevel, newLevel);
}

// The requested amount, also when the cap kept part of it back.
void RouteAdd(const Change& c) {
    Route(c.game, ResourceManager::CreateModifyResourceTrigger(c.resourceId, c.amount));
}

}  // namespace

void RegisterResourceSideEffects() {
    ResourceManager::SpendObservers = {&RequestLowBalancePlacement, &LogEconomySink, &RouteSpend};
    ResourceManager::AddObservers = {&LogEconomySource, &LevelUp, &RouteAdd};
}

}  // namespace town
