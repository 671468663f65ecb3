/*
 * Runs the last stage of a resident's task, from showing the reward to paying it and removing the
 * task. Entering closes the visit to the target, puts the reward or a chest in the thought bubble
 * and allows the tap; simulating only wanders. Leaving first generates the bonus, if the task has
 * one, and then collects. The two steps are linked by the resident's taskBonusReward, and their
 * order matters because collecting removes the task that the bonus is worked out from.
 */
#include "world/behaviours/ResidentTaskCollectStates.h"

#include <memory>
#include <optional>
#include <string>

#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "world/behaviours/ResidentSteps.h"
#include "world/behaviours/ResidentTaskUpdateState.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

using Resident = Simulated::Resident;
using Steps = ResidentSteps;
using Update = Resident::TaskUpdateState;

const std::shared_ptr<Resident::TaskCollectRewardState> Resident::TaskCollectReward =
    std::make_shared<TaskCollectRewardState>();
const std::shared_ptr<Resident::TaskCheerAfterCollectState> Resident::TaskCheerAfterCollect =
    std::make_shared<TaskCheerAfterCollectState>();

namespace {

// The chest shown for a task whose reward comes with a bonus spin.
constexpr const char* kBonusChestIcon = "TreasureChest_Closed.png";
// What a task bonus that would unlock a recipe becomes while "recipe_drops" is locked.
constexpr int32_t kCoinsInsteadOfRecipe = 5;

// A null reward, a null recipe list and an empty one all answer false, so callers can pass a spin
// that paid nothing.
bool UnlocksRecipe(const RewardPtr& reward) {
    return reward && reward->RecipeUnlocks() && !reward->RecipeUnlocks()->empty();
}

// Both conditions must hold: the task shows a bonus icon and the paytable manager lists its did.
// Leave uses this to choose between a spin and the plain task reward.
bool HasBonus(Simulation& simulation, const ResidentTaskAccess& access, const Task& task) {
    return access.HasBonusIcon(task) && access.PaytableChecksTask(simulation, access.Did(task));
}

// A sound or voice-over the task names; "n/a" and empty name none.
void PlayNamed(Simulation& simulation, const std::string& sound) {
    if (!sound.empty() && sound != "n/a") Steps::PlaySound(simulation, sound);
}

}  // namespace

void Resident::TaskCollectRewardState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    simulated.SetVisible(true);
    ResidentTaskAccess* access = Update::Access(simulation);
    const Update::TaskPtr task = access ? access->FirstActiveTask(simulation, simulated) : nullptr;
    // Without the service or an active task the resident is only made visible and queryable; its
    // display, thought and interactions stay as they were.
    if (!task) return;
    auto resident = simulated.GetEntity<ResidentEntity>();
    const std::optional<Identity> targetId = access->Target(*task);
    Simulated* target = targetId ? simulation.FindSimulated(*targetId) : nullptr;
    // Set once the target has its earlier display state back. In that case the refresh of its
    // controls further down is skipped.
    bool restored = false;
    if (access->AtTarget(*task)) {
        // Cleared at once, so the visit to the target is closed a single time even if this state
        // is entered again for the same task.
        access->AtTarget(*task) = false;
        const Update::TaskPtr& own = resident->m_pTask;
        if (own && access->Type(*own) == ResidentTaskAccess::TASK_ACTIVATE &&
            access->TargetPrevDisplayState(*own) && target) {
            target->DisplayState(access->TargetPrevDisplayState(*own));
            restored = true;
        }
    }
    Update::Arrive(simulation, task);
    if (!restored && target) {
        // The target's buttons as they will be once the task is over.
        uint64_t& complete = access->CompleteTime(*task);
        const uint64_t kept = complete;
        complete = MVUtils::EpochTime();
        target->UpdateControls(simulation);
        complete = kept;
    }
    // The wandering that follows uses the blueprint's speed, not one left in the variable by an
    // earlier walk.
    Steps::ResetSpeed(simulated);
    simulated.DisplayState("walk");
    // Without a bonus icon the bubble shows the reward's own icon, or no picture when there is no
    // reward. With the icon and a listed paytable it shows the chest, since the spin happens only
    // on leaving and its result is not known yet.
    if (!access->HasBonusIcon(*task)) {
        const RewardPtr reward = access->TaskReward(*task);
        simulated.DisplayThoughtState(reward ? reward->ThoughtIcon() : std::nullopt, "task_collect",
                                      simulation);
    } else if (access->PaytableChecksTask(simulation, access->Did(*task))) {
        simulated.DisplayThoughtState(std::string(kBonusChestIcon), "task_collect", simulation);
    }
    resident->SetHomeAvailability(false);
    Steps::PlaySound(simulation, "MatchBonus_Ready");
    simulated.InteractionState().SetInteractions(false, false, true, true, nullptr, nullptr);
}

void Resident::TaskCollectRewardState::Leave(Simulation& simulation, Simulated& simulated) {
    ResidentTaskAccess* access = Update::Access(simulation);
    // The sound and the bonus need an active task, but CollectAndRecordRewards is called
    // regardless because it also refreshes the controls.
    if (const Update::TaskPtr task =
            access ? access->FirstActiveTask(simulation, simulated) : nullptr) {
        Steps::PlaySound(simulation, "MatchBonus_Open");
        if (HasBonus(simulation, *access, *task))
            GenerateAndRecordTaskBonusEarned(simulation, simulated, access->Did(*task));
    }
    CollectAndRecordRewards(simulation, simulated);
    // Ends the slide of the wandering walk where the resident stands, before the next state takes
    // over.
    simulated.Warp(simulated.Position(), simulation);
}

bool Resident::TaskCollectRewardState::Simulate(Simulation& simulation, Simulated& simulated,
                                                Session&) {
    // Nothing here ends the state; it lasts until a command such as the player's tap moves the
    // resident on.
    RandomWanderSimulate(simulation, simulated);
    return false;
}

void Resident::TaskCollectRewardState::GenerateAndRecordTaskBonusEarned(Simulation& simulation,
                                                                        Simulated& simulated,
                                                                        int32_t taskDid) {
    auto resident = simulated.GetEntity<ResidentEntity>();
    ResidentTaskAccess* access = Update::Access(simulation);
    // Every early return leaves taskBonusReward as it was. When that is null, collecting falls
    // back to the task's plain reward.
    if (!access || resident->ForcedBonusReward()) return;
    const auto paytables = resident->BonusPaytables();
    if (!paytables || paytables->empty()) return;
    // The task's did is passed as the wager of the spin.
    RewardPtr spin = access->SpinFirstBonusPaytable(simulation, *resident, taskDid);
    // As with the feeding bonus, no recipe drops while the feature is locked.
    if (UnlocksRecipe(spin) && !FeatureOn(simulation, "recipe_drops")) {
        // The whole spin is replaced, not just its recipe: one that gave 20 coins and a recipe
        // becomes 5 coins. The test looks at the spin alone, before the task's own reward is
        // added.
        auto amounts = std::make_shared<AmountMap>();
        (*amounts)[ResourceManager::SOFT_CURRENCY] = kCoinsInsteadOfRecipe;
        spin = std::make_shared<Reward>(amounts, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, false,
                                        Steps::IconOf(simulation, ResourceManager::SOFT_CURRENCY));
    }
    const Update::TaskPtr task = access->FirstActiveTask(simulation, simulated);
    const RewardPtr reward = Reward::Sum(spin, task ? access->TaskReward(*task) : nullptr);
    // Reservation looks at the sum, so it covers recipes from the spin and from the task's reward
    // alike.
    if (auto* crafting = ServiceOf<&GameServices::crafting>(simulation);
        crafting && UnlocksRecipe(reward))
        for (const int32_t recipe : *reward->RecipeUnlocks()) crafting->ReserveRecipe(recipe);
    if (!reward) return;
    if (auto* records = ServiceOf<&GameServices::residentRecords>(simulation))
        records->RecordEarnMatchBonus(simulation, simulated, reward);
    // Kept even when there is no record service, so the bonus is still paid on collection.
    simulated.taskBonusReward = reward;
}

void Resident::TaskCollectRewardState::CollectAndRecordRewards(Simulation& simulation,
                                                               Simulated& simulated) {
    ResidentTaskAccess* access = Update::Access(simulation);
    const Update::TaskPtr task = access ? access->FirstActiveTask(simulation, simulated) : nullptr;
    if (task) {
        const int32_t did = access->Did(*task);
        simulated.GetEntity<ResidentEntity>()->SetMatchBonus(nullptr);
        // Taken and cleared before paying, so it cannot be paid again for a later task. The bonus
        // already includes the task's reward, which is why that reward is used only when no bonus
        // is waiting; adding both would pay it twice.
        RewardPtr reward = simulated.taskBonusReward;
        simulated.taskBonusReward = nullptr;
        if (!reward) reward = access->TaskReward(*task);
        RewardDropService::DropIds drops;
        RewardDropService* dropper = ServiceOf<&GameServices::rewardDrops>(simulation);
        if (reward && dropper)
            drops =
                dropper->GenerateRewardDrops(reward, simulation, simulated, MVUtils::EpochTime());
        std::optional<Identity> dropId;
        // The last drop's id stands for the whole payout in both records: with three drops it is
        // the third. It stays empty when nothing was dropped.
        if (drops && !drops->empty()) dropId = drops->back();
        access->LogTaskCompleted(simulation, did);
        // Counted before recording, because the completion record carries the new count.
        const int32_t count = access->IncrementCompletionCount(simulation, did);
        access->RecordTaskComplete(simulation, simulated, task, reward, count, dropId);
        // "tca" credits the reward; the bonus record only closes the bonus, so the drops pay once.
        if (auto* records = ServiceOf<&GameServices::residentRecords>(simulation))
            records->RecordCollectMatchBonus(simulation, simulated, std::make_shared<Reward>(),
                                             dropId);
        PlayNamed(simulation, access->FinishVoiceOver(*task));
        PlayNamed(simulation, access->FinishSound(*task));
        // Removal comes last, after the records and sounds have read the task. From here
        // FirstActiveTask no longer finds it, and the refresh below shows every object's controls
        // without it.
        access->RemoveActiveTask(simulation, did);
    }
    simulation.UpdateControls();
}

}  // namespace town
