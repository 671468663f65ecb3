/*
 * Gathers the reporting and the sound and effect requests of the building states in stateless
 * helpers, which work on the simulation handed in. Reports go out by two separate routes, the game
 * through AnalyticsWrapper and the simulation's own analytics recorder, and each is tested for
 * presence before use. A world lacking one of them therefore skips that report without telling the
 * caller. Rush reports reduce their cost to the premium amount first, and the opening sound is
 * chosen here before it goes through the common sound path.
 */
#include "world/behaviours/BuildingReports.h"

#include <string>

#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "gamestate/GameServices.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/SimulatedParticleDelegates.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/Entity.h"

namespace town {

// A session without a world and an id unknown to the world give the same null, so callers have one
// case to check.
Simulated* BuildingReports::FindLive(Session& session, const Identity& id) {
    Simulation* world = WorldOf(session);
    return world ? world->FindSimulated(id) : nullptr;
}

// A cost of 5 hard currency and 100 of another resource gives 5; one of the other resource alone
// gives 0. The result 0 thus does not mean that the rush was free.
int32_t BuildingReports::PremiumAmount(const CostPtr& cost) {
    if (!cost || !cost->ResourceAmounts()) return 0;
    const auto found = cost->ResourceAmounts()->find(ResourceManager::HARD_CURRENCY);
    return found == cost->ResourceAmounts()->end() ? 0 : found->second;
}

void BuildingReports::RushConfirmed(Simulation& simulation, Simulated& building,
                                    const CostPtr& cost, const std::string& itemName,
                                    const std::string& speedupType) {
    if (!simulation.game) return;
    AnalyticsWrapper::LogJellyConfirmation(*simulation.game, building.Entity()->DefinitionId(),
                                           PremiumAmount(cost), "Accelerate_" + itemName,
                                           "buildings", "speedup", speedupType, "confirm");
}

// Reports the offer whether or not the player can pay, with canAfford telling the two apart. A
// building without a blueprint name is reported under an empty one.
void BuildingReports::RushOffered(Simulation& simulation, Simulated& building, const CostPtr& cost,
                                  bool canAfford, bool rent) {
    if (!simulation.analytics) return;
    const std::string blueprint = building.Entity()->BlueprintName().value_or("");
    if (rent)
        simulation.analytics->LogRushRent(blueprint, PremiumAmount(cost), canAfford);
    else
        simulation.analytics->LogRushBuild(blueprint, PremiumAmount(cost), canAfford);
}

// The two routes are tested one by one, so rent still reaches the recorder when there is no game,
// and the other way round. Only the game's report carries the reward.
void BuildingReports::RentCollected(Simulation& simulation, Simulated& building,
                                    const RewardPtr& reward) {
    if (simulation.game)
        AnalyticsWrapper::LogRentCollected(*simulation.game, building.Entity()->Name().value_or(""),
                                           reward);
    // The player's level falls back to 0 without a resource manager, so that the collection is
    // still reported.
    if (simulation.analytics)
        simulation.analytics->LogCollectRentReward(
            building.Entity()->DefinitionId(),
            simulation.resourceManager ? simulation.resourceManager->PlayerLevelAmount() : 0);
}

// The level only becomes part of the text: "Mill" at level 2 is reported as "Mill_upgradeLevel_2".
void BuildingReports::Upgraded(Simulation& simulation, Simulated& building, int32_t level) {
    if (!simulation.game) return;
    const std::string name = building.Entity()->Name().value_or("");
    AnalyticsWrapper::LogBuildingUpgrade(*simulation.game, name, "automatic",
                                         name + "_upgradeLevel_" + std::to_string(level));
}

// Needs the game, the reward and the crafting service together, since the service decides which
// amounts are crafts at all.
void BuildingReports::CraftCollected(Simulation& simulation, Simulated& building,
                                     const RewardPtr& reward) {
    const CraftingService* crafting = ServiceOf<&GameServices::crafting>(simulation);
    if (!simulation.game || !reward || !crafting) return;
    const std::string name = building.Entity()->Name().value_or("");
    const int32_t did = building.Entity()->DefinitionId();
    for (const auto& [resource, amount] : *reward->ResourceAmounts()) {
        // Zero and negative amounts are no collection and are skipped.
        if (amount < 1) continue;
        const auto recipe = crafting->RecipeName(resource);
        // The keys of the reward are tried as recipe ids. One without a recipe name, such as a
        // plain currency, is passed over here.
        if (!recipe) continue;
        // The good collected is the recipe's product: the recipe's own id is no resource.
        const auto facts = crafting->RecipeById(resource);
        // For key 40, amount 3 and a recipe that makes product 7, the report carries 40, 3 and 7.
        // If the recipe's facts are not found, the key stands in for the product.
        AnalyticsWrapper::LogCraftCollected(*simulation.game, name, did, resource, amount, *recipe,
                                            facts ? facts->productId : resource);
    }
}

// Takes no reward and reports once per call, so amounts play no part here, unlike in
// CraftCollected.
void BuildingReports::CraftedGoodCollected(Simulation& simulation, Simulated& building) {
    if (simulation.analytics)
        simulation.analytics->LogCollectCraftedGood(
            building.Entity()->DefinitionId(),
            simulation.resourceManager ? simulation.resourceManager->PlayerLevelAmount() : 0);
}

void BuildingReports::PlaySound(Simulation& simulation, const std::string& soundId,
                                float delaySeconds) {
    if (!simulation.services || !simulation.services->sounds) return;
    SoundService& sounds = *simulation.services->sounds;
    // A delay of zero or less plays at once; only a positive one goes to PlayAfter.
    if (delaySeconds > 0.0f)
        sounds.PlayAfter(simulation.soundEffectManager, soundId, delaySeconds);
    else
        sounds.Play(simulation.soundEffectManager, soundId);
}

void BuildingReports::PlayEffect(
    Simulation& simulation, const std::string& effect,
    const std::shared_ptr<Simulated::RewardParticleRequestDelegate>& client) {
    if (simulation.particleSystemManager && client)
        simulation.particleSystemManager->RequestParticles(effect, 0, 0, 0.0f, client);
}

void BuildingReports::PlayOpeningSound(Simulation& simulation, const Simulated& building) {
    Value sound;
    // The type is tested too: a "completion_sound" that is no string counts as absent, and
    // AsString is called only on a string.
    const bool own =
        building.Invariable().TryGetValue("completion_sound", sound) && sound.IsString();
    PlaySound(simulation, own ? sound.AsString() : "UnveilBuilding");
}

}  // namespace town
