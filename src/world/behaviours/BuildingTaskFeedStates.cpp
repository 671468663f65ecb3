/*
 * Shows a building with a waiting bonus and pays that bonus out when the state is left. Enter
 * stores the source resident's id on the building entity, and Leave reads it back to find the
 * resident, take its bonus and turn it into drops. The collecting state then keeps the building
 * untouchable for a moment and ends itself with a delayed command. The state objects hold no data
 * of their own; what must survive lies on the entities.
 */
#include "world/behaviours/BuildingTaskFeedStates.h"

#include <optional>
#include <string>

#include "foundation/MVUtils.h"
#include "world/behaviours/BuildingEditControls.h"
#include "world/behaviours/BuildingReports.h"
#include "world/behaviours/ResidentSteps.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

using Building = Simulated::Building;

namespace {

constexpr const char* kDefault = "default";
// How long the building shows the opened chest before it returns to its ordinary states.
constexpr uint64_t kCollectingSeconds = 1;

}  // namespace

// --- "task_feed" --------------------------------------------------------------------------------

void Building::TaskFeedState::Enter(Simulation& simulation, Simulated& simulated) {
    // The id must be read before the command is dropped below. Entering without a command, or with
    // one that lacks "source_id", leaves the id stored earlier in place, so the bonus can still
    // find its resident.
    if (simulated.command && simulated.command->HasProperty("source_id"))
        simulated.GetEntity<BuildingEntity>()->SetTaskSourceFeedDID(
            MVUtils::LoadIntObjectHelper(simulated.command->Item("source_id")));
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    BuildingReports::PlaySound(simulation, "MatchBonus_Ready");
    Setup(simulation, simulated);
    UpdateControls(simulation, simulated);
}

void Building::TaskFeedState::Setup(Simulation& simulation, Simulated& simulated) {
    Building::ShowWithTask(simulation, simulated, kDefault);
    simulated.DisplayThoughtState(std::string("bonus_ready"), simulation);
    // Or-ed in, so flags already set on the building survive.
    simulated.simFlags |= Simulated::FIRST_ANIMATE;
}

bool Building::TaskFeedState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Building::TaskFeedState::UpdateControls(Simulation& simulation, Simulated& simulated) {
    simulated.InteractionState().SetInteractions(
        true, true, false, true, nullptr, BuildingEditControls::Build(simulation, simulated));
}

void Building::TaskFeedState::Leave(Simulation& simulation, Simulated& simulated) {
    BuildingReports::PlaySound(simulation, "MatchBonus_Open");
    CollectAndRecordRewards(simulation, simulated);
}

void Building::TaskFeedState::CollectAndRecordRewards(Simulation& simulation,
                                                      Simulated& simulated) {
    const int32_t sourceDid = simulated.GetEntity<BuildingEntity>()->TaskSourceFeedDID();
    // The explicit optional picks the lookup by integer id rather than the one by Identity.
    Simulated* source = simulation.FindSimulated(std::optional<int32_t>(sourceDid));
    // The entity check comes before GetEntity. On this exit the bonus has not been touched.
    if (!source || !source->HasEntity<ResidentEntity>()) {
        MVUtils::ErrorLog(
            Value("Building.TaskFeedState.CollectAndRecordRewards - no source resident " +
                  std::to_string(sourceDid)));
        return;
    }
    auto resident = source->GetEntity<ResidentEntity>();
    const RewardPtr bonus = resident->MatchBonus();
    // Taken off the resident before any drops are made, so a second collection finds no bonus. The
    // local pointer keeps it alive for the drops, the record and the report.
    resident->SetMatchBonus(nullptr);
    RewardDropService::DropIds drops;
    RewardDropService* dropper = ServiceOf<&GameServices::rewardDrops>(simulation);
    if (bonus && dropper)
        drops = dropper->GenerateRewardDrops(bonus, simulation, simulated, MVUtils::EpochTime());
    // Drops stay null when the resident had no bonus or there is no drop service. A non-null but
    // empty list passes this check and is recorded without a drop id.
    if (!drops) {
        MVUtils::ErrorLog(
            Value("Building.TaskFeedState.CollectAndRecordRewards - dropResults is null"));
        return;
    }
    std::optional<Identity> dropId;
    // Only the last id of the list goes into the record.
    if (!drops->empty()) dropId = drops->back();
    if (BuildingRecordService* records = ServiceOf<&GameServices::buildingRecords>(simulation))
        records->RecordBuildingMatchBonus(simulation, *source, simulated, bonus, dropId);
    ResidentSteps::ReportBonusCollected(simulation, *source, bonus);
}

// --- "task_feed_collecting" ---------------------------------------------------------------------

void Building::TaskFeedCollectingState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    Building::ShowWithTask(simulation, simulated, kDefault);
    simulated.DisplayThoughtState(std::string("bonus_collect"), simulation);
    // No interaction is left on, so further taps cannot disturb the pause before COMPLETE arrives.
    simulated.InteractionState().SetInteractions(false, false, false, false, nullptr, nullptr);
    simulation.Router().Send(CompleteCommand::Create(simulated.Id(), simulated.Id()),
                             kCollectingSeconds);
}

}  // namespace town
