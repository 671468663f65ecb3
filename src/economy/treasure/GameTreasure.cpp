/*
 * Carries a chest's uncovering and claim from the world to the systems that keep track of them. A
 * claim at home restarts the chest's spawner, reports to analytics and then writes a game state
 * record. A claim in the friend town writes no such record: it raises the period's collected count
 * and tallies the reward in the backend data. The order inside each claim matters, because later
 * steps read what earlier ones set.
 */
#include "economy/treasure/GameTreasure.h"

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "content/Reward.h"
#include "economy/treasure/FriendTreasureTally.h"
#include "economy/treasure/TreasureSpawner.h"
#include "gamestate/actions/TreasureCollectAction.h"
#include "gamestate/actions/TreasureStateEntry.h"
#include "gamestate/actions/TreasureUncoverAction.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "services/sync/KXJTCirrant.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/TreasureEntity.h"

namespace town {

void GameTreasure::RecordUncover(Simulation& simulation, Simulated& chest,
                                 uint64_t completionTime) {
    if (simulation.ModifyGameStateSimulated)
        simulation.ModifyGameStateSimulated(
            chest, std::make_shared<TreasureUncoverAction>(chest.Id(), completionTime));
}

void GameTreasure::Collected(Simulation& simulation, Simulated& chest,
                             const std::shared_ptr<Reward>& reward,
                             const std::optional<Identity>& dropId) {
    const auto spawner = chest.GetEntity<TreasureEntity>()->TreasureTiming();
    // Must come before the record is built: MarkCollected may draw a new delay, and TimeToTreasure
    // below has to give the time that holds after the claim.
    if (spawner) spawner->MarkCollected();
    if (simulation.analytics) simulation.analytics->LogChestPickup(chest.Entity()->DefinitionId());
    if (simulation.game)
        AnalyticsWrapper::LogChestPickup(*simulation.game, chest.Entity()->DefinitionId(), reward);
    // A chest without a spawner is recorded under the default spawner name and with no next time.
    auto record = std::make_shared<TreasureCollectAction>(
        chest.Id(), reward, spawner ? spawner->PersistName() : TreasureStateEntry::DEFAULT_SPAWNER,
        spawner ? spawner->TimeToTreasure() : std::nullopt);
    // The drop data goes in before the record is handed to the game state.
    record->AddDropData(chest, dropId);
    if (simulation.ModifyGameStateSimulated) simulation.ModifyGameStateSimulated(chest, record);
    if (dropId) record->AddPickup(simulation);
}

void GameTreasure::CollectedInFriendTown(Simulation& simulation, Simulated& chest,
                                         const std::shared_ptr<Reward>& reward) {
    // The period's count limits what the friend-town spawner places next; the claim's profile
    // update below sends it.
    KXJTCirrant::WendTownTreasureCollected(KXJTCirrant::WendTownTreasureCollected() + 1);
    // The raw pointer serves for this call alone, as Claim does not keep it.
    FriendTreasureTally::Claim(Cirrant::Player().get(), reward);
    if (simulation.game)
        AnalyticsWrapper::LogWendleChestPickup(*simulation.game, chest.Entity()->DefinitionId(),
                                               reward);
}

}  // namespace town
