/*
 * Handles the part of a task that the resident spends inside a building, plain or with a meal.
 * GoInside hides the resident, moves it far off the map and marks the task as at its target;
 * ComeOut brings it back to the target or its home. Both states share this pair, so entering and
 * leaving must stay matched. The feeding state also eats the wished food on entry, pays for it at
 * the building, and then waits until no match bonus is left before sending TASK.
 */
#include "world/behaviours/ResidentTaskEnterStates.h"

#include <algorithm>
#include <memory>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "world/behaviours/ResidentFeedingStates.h"
#include "world/behaviours/ResidentSteps.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/BonusRewardCommand.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

using Resident = Simulated::Resident;
using Steps = ResidentSteps;

const std::shared_ptr<Resident::TaskEnterState> Resident::TaskEnter =
    std::make_shared<TaskEnterState>();
const std::shared_ptr<Resident::TaskEnterFeedState> Resident::TaskEnterFeed =
    std::make_shared<TaskEnterFeedState>();

namespace {

// Out of sight while inside.
const platform::Vector2 kInside(9999999.0f, 9999999.0f);

// The object the resident's task aims at; null when it has none or it is gone.
Simulated* TargetOf(Simulation& simulation, const Simulated& simulated) {
    // Null covers several cases: no task, no task service, a task without a target, or a target no
    // longer in the simulation.
    const Resident::TaskUpdateState::TaskPtr task = Resident::TaskUpdateState::TaskOf(simulated);
    ResidentTaskAccess* access = Resident::TaskUpdateState::Access(simulation);
    if (!task || !access) return nullptr;
    const std::optional<Identity> target = access->Target(*task);
    return target ? simulation.FindSimulated(*target) : nullptr;
}

}  // namespace

// --- "task_enter" ------------------------------------------------------------------------------

void Resident::TaskEnterState::GoInside(Simulation& simulation, Simulated& simulated) {
    // The common entry holds nothing of its own state object: either enter state's will do.
    TaskEnter->TaskUpdateState::Enter(simulation, simulated);
    // Done after the common entry, so the hidden resident ends up with no interactions whatever
    // was set before.
    simulated.InteractionState().Clear();
    simulated.SetVisible(false);
    simulated.DisplayThoughtState(std::nullopt, simulation);
    // The route has to go along with the warp, or leftover path steps would lead the resident away
    // from the point where it is hidden.
    Steps::StopWalking(simulation, simulated);
    simulated.Warp(kInside, simulation);
    const TaskPtr task = TaskOf(simulated);
    // TaskCollectRewardState reads this flag on entry to know that a visit needs closing, and
    // clears it.
    if (ResidentTaskAccess* access = Access(simulation); access && task)
        access->AtTarget(*task) = true;
    Arrive(simulation, task);
}

void Resident::TaskEnterState::ComeOut(Simulation& simulation, Simulated& simulated) {
    const TaskPtr task = TaskOf(simulated);
    // The task's target point is preferred, then the point of interest of the resident's home.
    // This must run on leaving, since until then the resident's position is the far-off one.
    // Visibility is not restored here; TaskCollectRewardState turns it on for itself.
    std::optional<platform::Vector2> point =
        task ? TargetPoint(simulation, *task) : std::optional<platform::Vector2>();
    if (!point)
        if (Simulated* home =
                simulation.FindSimulated(simulated.GetEntity<ResidentEntity>()->Residence()))
            point = home->PointOfInterest();
    if (point) simulated.Warp(*point, simulation);
}

void Resident::TaskEnterState::Enter(Simulation& simulation, Simulated& simulated) {
    GoInside(simulation, simulated);
}

void Resident::TaskEnterState::Leave(Simulation& simulation, Simulated& simulated) {
    ComeOut(simulation, simulated);
}

bool Resident::TaskEnterState::Simulate(Simulation& simulation, Simulated& simulated,
                                        Session& session) {
    return TaskUpdateState::Simulate(simulation, simulated, session);
}

// --- "task_enter_feed" -------------------------------------------------------------------------

void Resident::TaskEnterFeedState::Enter(Simulation& simulation, Simulated& simulated) {
    TaskEnterState::GoInside(simulation, simulated);
    auto resident = simulated.GetEntity<ResidentEntity>();
    const std::optional<int32_t> wish = resident->HungerResourceId();
    // With no wish there is nothing to eat: the resident is inside, but its hunger fields stay
    // untouched.
    if (!wish) return;
    // Copied because the resident's wish is cleared below while the food's id is still needed.
    const int32_t food = *wish;
    // A world without a resource manager counts as having no food. The resident keeps its wish and
    // hunger, asks for the inventory through the variable, and sends itself TASK instead of
    // eating.
    if (!simulation.resourceManager || !simulation.resourceManager->HasEnough(food, 1)) {
        MVUtils::DebugLog(Value("Simulated(" + simulated.Id().Describe() + ") could not eat!"));
        Steps::PlaySound(simulation, "DontHaveAny");
        simulated.Variable().SetItem(TryEatState::REQUEST_OPEN_INVENTORY, true);
        Steps::SendSelf(simulation, simulated, Command::TYPE::TASK);
        return;
    }
    GenerateAndRecordBonusEarned(simulation, simulated, food);
    const Resource* eaten = Steps::ResourceOf(simulation, food);
    Steps::PlaySound(simulation, eaten && eaten->EatenSound() ? *eaten->EatenSound() : "FeedUnit");
    resident->SetWishExpiresAt(std::nullopt);
    // The clamp comes before the unsigned cast, since a fullness time of -1 would otherwise become
    // an enormous length. An unknown food gives 0.
    resident->SetFullnessLength(eaten ? static_cast<uint64_t>(std::max(eaten->FullnessTime(), 0))
                                      : 0);
    resident->SetFullnessRushCostFull(
        ResourceManager::CalculateFullnessRushCost(resident->FullnessLength()));
    // Runs while the resident's wish still names the food; the wish is cleared only afterwards.
    SpawnAndRecordRewards(simulation, simulated);
    resident->SetPreviousResourceId(food);
    resident->SetHungerResourceId(std::nullopt);
    resident->SetWishExpiresAt(std::nullopt);
    // Uses the length stored above: eating at 1000 with a fullness of 3600 gives 4600, and a
    // length of 0 makes the resident hungry again at once.
    resident->SetHungryAt(MVUtils::EpochTime() + resident->FullnessLength());
    const TaskPtr task = TaskOf(simulated);
    ResidentTaskAccess* access = Access(simulation);
    // Tells the target building about the meal, and is sent only when the task names one.
    if (const std::optional<Identity> target =
            task && access ? access->Target(*task) : std::optional<Identity>())
        simulation.Router().Send(BonusRewardCommand::Create(simulated.Id(), *target,
                                                            simulated.Entity()->DefinitionId()));
}

void Resident::TaskEnterFeedState::Leave(Simulation& simulation, Simulated& simulated) {
    TaskEnterState::ComeOut(simulation, simulated);
}

bool Resident::TaskEnterFeedState::Simulate(Simulation& simulation, Simulated& simulated,
                                            Session& session) {
    TaskUpdateState::Simulate(simulation, simulated, session);
    // The resident stays inside while a match bonus is set. Once there is none, including when the
    // meal earned none, TASK moves it on. The base step's result is ignored and false is returned.
    if (!simulated.GetEntity<ResidentEntity>()->MatchBonus())
        Steps::SendSelf(simulation, simulated, Command::TYPE::TASK);
    return false;
}

void Resident::TaskEnterFeedState::GenerateAndRecordBonusEarned(Simulation& simulation,
                                                                Simulated& simulated,
                                                                int32_t fedId) {
    // Uses the same bonus rules as an ordinary feeding, so changes to TryEatState apply here too.
    TryEatState::GenerateAndRecordBonusEarned(simulation, simulated, fedId);
}

void Resident::TaskEnterFeedState::SpawnAndRecordRewards(Simulation& simulation,
                                                         Simulated& simulated) {
    // Without its building the meal still pays, at the resident.
    EatingState::SpawnAndRecordRewards(simulation, simulated, TargetOf(simulation, simulated));
}

}  // namespace town
