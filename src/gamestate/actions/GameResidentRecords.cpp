/*
 * Turns what happens to residents and wanderers into recorded actions and hands them to the
 * simulation's change callback through Submit. The feeding and bonus collection paths may also
 * carry a drop: its data goes into the record before submission, and its pickup is registered
 * afterwards. The class keeps no state of its own, so every record is built from the arguments
 * alone.
 */
#include "gamestate/actions/GameResidentRecords.h"

#include <memory>

#include "gamestate/actions/CollectMatchBonusAction.h"
#include "gamestate/actions/EarnMatchBonusAction.h"
#include "gamestate/actions/FailWishAction.h"
#include "gamestate/actions/FeedUnitAction.h"
#include "gamestate/actions/HideWandererAction.h"
#include "gamestate/actions/NewWishAction.h"
#include "gamestate/actions/RushHungerAction.h"
#include "gamestate/actions/TapWandererAction.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// A bare world without a change callback records nothing.
void Submit(Simulation& simulation, Simulated& object,
            const std::shared_ptr<PersistedSimulatedAction>& record) {
    // The callback and the caller share one record object, so a caller that keeps its pointer can
    // go on working with the submitted record.
    if (simulation.ModifyGameStateSimulated) simulation.ModifyGameStateSimulated(object, record);
}

}  // namespace

void GameResidentRecords::RecordNewWish(Simulation& simulation, Simulated& resident, int32_t wish,
                                        std::optional<int32_t> previous, uint64_t expiresAt) {
    Submit(simulation, resident,
           std::make_shared<NewWishAction>(resident.Id(), wish, previous, expiresAt));
}

void GameResidentRecords::RecordFailWish(Simulation& simulation, Simulated& resident) {
    Submit(simulation, resident, std::make_shared<FailWishAction>(resident));
}

void GameResidentRecords::RecordFeedUnit(Simulation& simulation, Simulated& resident,
                                         uint64_t hungerPeriod, int32_t food,
                                         std::optional<int32_t> previous,
                                         const std::shared_ptr<Reward>& reward,
                                         const std::optional<Identity>& dropId) {
    // The record is kept in a local because it is needed again after submission, unlike the
    // records that are built inside the Submit call.
    auto record = std::make_shared<FeedUnitAction>(resident, hungerPeriod, food, previous, reward);
    // Drop data is added first, so the callback already receives a complete record.
    record->AddDropData(resident, dropId);
    Submit(simulation, resident, record);
    // A pickup needs both a reward and a drop id; feeding that yields only one of them registers
    // none. The test does not depend on the callback, so a bare world still reaches AddPickup.
    if (reward && dropId) record->AddPickup(simulation);
}

void GameResidentRecords::RecordEarnMatchBonus(Simulation& simulation, Simulated& resident,
                                               const std::shared_ptr<Reward>& bonus) {
    Submit(simulation, resident, std::make_shared<EarnMatchBonusAction>(resident.Id(), bonus));
}

void GameResidentRecords::RecordCollectMatchBonus(Simulation& simulation, Simulated& resident,
                                                  const std::shared_ptr<Reward>& bonus,
                                                  const std::optional<Identity>& dropId) {
    // The resident is passed twice because here it is both the target of the record and the object
    // the bonus dropped from.
    CollectMatchBonus(simulation, resident, resident, bonus, dropId);
}

void GameResidentRecords::CollectMatchBonus(Simulation& simulation, Simulated& resident,
                                            const Simulated& dropSource,
                                            const std::shared_ptr<Reward>& bonus,
                                            const std::optional<Identity>& dropId) {
    // The record targets the resident even when the drop comes from another object; dropSource
    // only supplies the drop data.
    auto record = std::make_shared<CollectMatchBonusAction>(resident.Id(), bonus);
    record->AddDropData(dropSource, dropId);
    Submit(simulation, resident, record);
    // Only the drop id decides here, while feeding also asks for a reward.
    if (dropId) record->AddPickup(simulation);
}

void GameResidentRecords::RecordRushHunger(Simulation& simulation, Simulated& resident,
                                           const std::shared_ptr<Cost>& cost, uint64_t hungryAt) {
    Submit(simulation, resident, std::make_shared<RushHungerAction>(resident.Id(), cost, hungryAt));
}

void GameResidentRecords::RecordTapWanderer(Simulation& simulation, Simulated& wanderer) {
    Submit(simulation, wanderer, std::make_shared<TapWandererAction>(wanderer));
}

void GameResidentRecords::RecordHideWanderer(Simulation& simulation, Simulated& wanderer,
                                             uint64_t hideExpiresAt) {
    Submit(simulation, wanderer, std::make_shared<HideWandererAction>(wanderer, hideExpiresAt));
}

}  // namespace town
