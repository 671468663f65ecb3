// Residents carrying out tasks on TestTown with the task fixtures: delegation, wandering and
// idling by the task's rounded times, the walk to the target with its held clock, standing and
// activating, rushes, and the collection of the reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/Blueprint.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "content/RewardDefinition.h"
#include "economy/paytables/PaytableManager.h"
#include "economy/rewards/ItemDrop.h"
#include "economy/rewards/ItemDropManager.h"
#include "economy/tasks/TaskStateAccess.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "platform/engine/Vector2.h"
#include "presentation/BasicSprite.h"
#include "presentation/DeferredDisplayController.h"
#include "presentation/IDisplayController.h"
#include "session/Session.h"
#include "session/modes/SelectedStateTransition.h"
#include "support/DraggingBuildings.h"
#include "support/RecordingRecipeReservations.h"
#include "support/ScopedHook.h"
#include "support/ScopedService.h"
#include "support/ServiceDouble.h"
#include "support/StateSprite.h"
#include "support/StubFeatures.h"
#include "support/StubMailbox.h"
#include "world/behaviours/ResidentTaskAccess.h"
#include "world/behaviours/ResidentTaskFixture.h"
#include "world/behaviours/ResidentTaskStates.h"
#include "world/grid/TerrainPathing.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {
namespace {

using T = Command::TYPE;
using States = std::vector<std::string>;

// Gives a blueprint's display slots sprites with the named states for one test.
class ShownStates {
  public:
    // The sprites are written into the blueprint itself, not into one resident or building, so
    // everything that reads this blueprint sees them until the destructor runs. The tests
    // therefore create this object before the simulated that is to show the states.
    ShownStates(EntityType type, int32_t did, const std::vector<std::string>& slots,
                std::initializer_list<const char*> states)
        : print_(EntityManager::GetBlueprint(type, did, true)) {
        for (const std::string& slot : slots) {
            Value shipped;
            const bool had = print_->Invariable().TryGetValue(slot, shipped);
            // The old value is saved before it is overwritten. Each slot should be named once: a
            // second entry would save the test sprite, and the destructor, going forward through
            // the list, would leave that one in place.
            saved_.push_back({slot, had, shipped});
            print_->Invariable().SetItem(slot, StateSprite(states));
            // Item bubbles need an offset of their own.
            const std::string offset = slot + ".position_offset";
            if (!print_->Invariable().ContainsKey(offset)) {
                // Saved as absent, so the destructor removes the offset again. An offset the
                // blueprint already has is left alone and needs no entry.
                saved_.push_back({offset, false, Value()});
                print_->Invariable().SetItem(
                    offset, Value::FromObject(std::make_shared<platform::Vector3>(0, 0, 0)));
            }
        }
    }
    // A slot that did not exist before is removed rather than set to an empty value, so that a
    // later ContainsKey gives the same answer as before the test.
    ~ShownStates() {
        for (const Slot& slot : saved_) {
            if (slot.had)
                print_->Invariable().SetItem(slot.name, slot.shipped);
            else
                print_->Invariable().Remove(slot.name);
        }
    }
    // A copy would restore the blueprint when it is destroyed, taking the sprites away while the
    // first object still counts on them.
    ShownStates(const ShownStates&) = delete;
    ShownStates& operator=(const ShownStates&) = delete;

  private:
    struct Slot {
        std::string name;
        bool had;
        // Only meaningful when `had` is true.
        Value shipped;
    };
    std::shared_ptr<Blueprint> print_;
    std::vector<Slot> saved_;
};

class ResidentTaskTest : public ResidentTaskFixture {
  protected:
    static constexpr int32_t kCoins = 3;
    const std::vector<std::string> kThoughtSlots = {"thought_display",
                                                    "thought_item_bubble_display"};

    // The amount the player can spend now. After a collection it lags behind SavedCoins until the
    // drops are picked up.
    int32_t LiveCoins() { return TheGame().resourceManager->Resources().at(kCoins)->Amount(); }
    // The coins earned as the saved game has them.
    int64_t SavedCoins() {
        // Read from the game state dictionary rather than from the resource manager, so a test can
        // tell what was written to the save from what is held in play. Without an entry for coins
        // the result is 0.
        const ListPtr saved = MVUtils::LoadList(MVUtils::LoadDict(TheGame().gameState, "farm"),
                                                "resources", ListKind::Any);
        for (const Value& entry : *saved)
            if (entry.AsDictionary()->Get("did").NumberAsDouble() == kCoins)
                return static_cast<int64_t>(
                    entry.AsDictionary()->Get("amount_earned").NumberAsDouble());
        return 0;
    }
    // The coins a record's "reward" pays.
    static int32_t CoinsOf(const DictPtr& record, const char* key = "reward") {
        // A missing reward and a reward without coins both give 0, so an expected 0 does not prove
        // that the key was there. The record itself must not be null.
        const RewardPtr reward = Reward::FromObject(record->Get(key));
        if (!reward || !reward->ResourceAmounts()) return 0;
        const auto found = reward->ResourceAmounts()->find(kCoins);
        return found == reward->ResourceAmounts()->end() ? 0 : found->second;
    }
    // The first record with the code, or a null pointer. The reference points into `records`, so
    // it must not be kept across a clear or a new record.
    const DictPtr& RecordOf(const std::string& code) {
        for (const DictPtr& record : records)
            if (record->Get("type").AsString() == code) return record;
        // Static, because the function returns a reference and needs something that outlives the
        // call when nothing matches.
        static const DictPtr none;
        return none;
    }
    // The player taps every drop; the play mode's frames carry them off.
    void PickUpEverything() {
        // The drops are collected by the frame updates, not by the taps, so the updates run until
        // neither active nor pending drops are left. The limit of 200 keeps a stuck drop from
        // hanging the test; the coin checks afterwards would then fail.
        ItemDropManager& drops = *TheGame().dropManager;
        drops.PickupAll();
        for (const auto& drop : drops.ItemDrops()) drop->Pickup();
        for (int i = 0; i < 200 && !(drops.ItemDrops().empty() && drops.PendingItemDrops().empty());
             ++i)
            drops.OnUpdate(TheSession(), nullptr, true);
    }
    // The icon last put on the resident's thought item bubble. The bubble sprite's own report
    // names its state's material, so the quad's own record of the icon is read.
    static std::optional<std::string> BubbleIcon(const Simulated& resident) {
        auto deferred = std::dynamic_pointer_cast<DeferredDisplayController>(
            resident.ThoughtItemBubbleDisplayController());
        auto sprite =
            deferred ? std::dynamic_pointer_cast<BasicSprite>(deferred->CurrentClone()) : nullptr;
        // The qualified call skips virtual dispatch and runs BasicSprite's own version even when
        // the sprite's class overrides it. The result is empty when the bubble has no deferred
        // controller or its clone is not a BasicSprite.
        return sprite ? sprite->BasicSprite::MaterialName() : std::nullopt;
    }
    // The House and the Gardener wandering full for a long while.
    std::shared_ptr<Simulated> GardenerAtHome() {
        // The House comes first because the guard and knock tasks have it as their target. Hunger
        // is put 100000 s away so that no wish interferes, and the two steps bring the resident to
        // "wander_full", the state the expected paths start from.
        House();
        auto gardener = Resident(kGardener, "gardener", Now() + 100000);
        Steps(2);
        return gardener;
    }
};

// One wander task from the first TASK to collection.
struct WanderCase {
    int32_t task;
    const char* times;  // wander/idle
    bool idles;         // else it wanders throughout
};

class WanderTaskTest : public ResidentTaskTest, public ::testing::WithParamInterface<WanderCase> {};

TEST_P(WanderTaskTest, WandersOrIdlesThroughoutUntilTheTaskEnds) {
    const WanderCase& c = GetParam();
    auto gardener = GardenerAtHome();
    ASSERT_NE(Start(c.task), nullptr);
    // RunUntil starts its list with the state at the time of the call, so the ordinary
    // "wander_full" belongs to the path.
    States path = {"wander_full", "task_delegating", "task_wander", "task_collect_reward"};
    // Index 3 lies between "task_wander" and the collection: an idling resident still passes
    // through "task_wander" first. As the whole path is compared, a return to wandering after the
    // 30 s of idling, halfway through the 60 s task, would fail the test.
    if (c.idles) path.insert(path.begin() + 3, "task_idle");
    EXPECT_EQ(RunUntil(*gardener, "task_collect_reward", 70), path);
}

INSTANTIATE_TEST_SUITE_P(Times, WanderTaskTest,
                         ::testing::Values(WanderCase{501, "0/30", true},
                                           WanderCase{502, "30/0", false},
                                           WanderCase{503, "0/0", false},
                                           // 0.5 s rounds to a wait of 0, which never runs out.
                                           WanderCase{504, "0.5/30", false}),
                         [](const auto& info) {
                             // The task number is used because a test name may hold only letters,
                             // digits and underscores, which rules out the slash in "0/30".
                             return std::string("Task") + std::to_string(info.param.task);
                         });

TEST_F(ResidentTaskTest, WanderAndIdleWaitTheirTimesRoundedHalfToEven) {
    // 2.5 s and 1.5 s both round to waits of 2 s (halves up would make the wander 3 s).
    auto gardener = GardenerAtHome();
    ASSERT_NE(Start(kWalkAndRest), nullptr);
    // Whole seconds on the clock, each followed by a second step at the same time, so that a
    // change sent when a wait runs out is taken at that very second.
    std::vector<std::pair<std::string, uint64_t>> entered;
    // One round is one second, so 70 rounds leave some room beyond the task's 60 s.
    for (int i = 0; i < 70 && StateOf(*gardener) != "task_collect_reward"; ++i) {
        Advance(1);
        Steps(2);
        // A new entry is made only when the state changes, so the time stored is the second in
        // which the state was first seen.
        if (entered.empty() || entered.back().first != StateOf(*gardener))
            entered.emplace_back(StateOf(*gardener), Now());
    }
    int wanders = 0, idles = 0;
    // Entry 0 is left out because it is merely the state at the first look, and its real beginning
    // is not known. The last entry is left out because nothing follows it to measure against.
    for (size_t i = 1; i + 1 < entered.size(); ++i) {
        const std::string& state = entered[i].first;
        if (state != "task_wander" && state != "task_idle") continue;
        (state == "task_wander" ? wanders : idles)++;
        EXPECT_EQ(entered[i + 1].second - entered[i].second, 2u) << state << " entered " << i;
    }
    // Guards against a loop that checked nothing. With 2 s for each state a cycle takes 4 s, so a
    // task of 60 s has room for about 15 of each.
    EXPECT_GT(wanders, 5);
    EXPECT_GT(idles, 5);
    EXPECT_EQ(entered.back().first, "task_collect_reward");
}

TEST_F(ResidentTaskTest, AWalkMovesBothTaskTimesByItsLengthAndRecordsOneUpdate) {
    auto gardener = GardenerAtHome();
    TaskPtr task = Start(kGuard);
    ASSERT_NE(task, nullptr);
    RunUntil(*gardener, "task_moving", 5);
    ASSERT_EQ(StateOf(*gardener), "task_moving");
    // Read while the walk is on, before its length has been added to either time.
    const uint64_t start = task->m_ulStartTime, complete = task->m_ulCompleteTime;
    EXPECT_TRUE(task->m_bMovingToTarget);
    // RunUntil stopped at the first step that showed "task_moving", and the steps below leave the
    // clock alone. The walk therefore measures exactly these 12 s, however many steps it takes.
    Advance(12);
    // Drops the records made up to now, so that the single "tua" below can only come from the
    // arrival.
    records.clear();
    for (int i = 0; i < 2000 && StateOf(*gardener) == "task_moving"; ++i) Steps();
    ASSERT_EQ(StateOf(*gardener), "task_stand");
    // Start and end move together, so the task keeps its full length: the walk does not eat into
    // the working time.
    EXPECT_EQ(task->m_ulStartTime, start + 12);
    EXPECT_EQ(task->m_ulCompleteTime, complete + 12);
    EXPECT_FALSE(task->m_bMovingToTarget);
    // Zero marks that no walk is being timed, so the same 12 s cannot be added again.
    EXPECT_EQ(task->m_ulMovingTimeStart, 0u);
    EXPECT_EQ(Codes(), "tua");
    // Standing on the target's point of interest plus the task's offset (20, -10).
    Simulated* house = World().FindSimulated(Identity("house"));
    EXPECT_EQ(gardener->Position(), house->PointOfInterest() + platform::Vector2(20, -10));
}

TEST_F(ResidentTaskTest, AnActivateTaskShowsItsStateOnTheTargetUntilCollection) {
    // The House drawn by a sprite that has the task's state.
    const ShownStates sprite(EntityType::BUILDING, kHouse, {"display"}, {"default", "knocked"});
    auto gardener = GardenerAtHome();
    Simulated* house = World().FindSimulated(Identity("house"));
    // Taken from the House instead of assumed, so the test holds whatever state the building
    // normally shows, or none.
    const std::optional<std::string> before = house->GetDisplayState();
    TaskPtr task = Start(kKnock);
    ASSERT_NE(task, nullptr);
    RunUntil(*gardener, "task_stand", 60);
    ASSERT_EQ(StateOf(*gardener), "task_stand");
    EXPECT_EQ(house->GetDisplayState(), std::optional<std::string>("knocked"));
    // The task itself remembers what the target showed, which is where the value put back at
    // collection comes from.
    EXPECT_EQ(task->m_sTargetPrevDisplayState, before);
    RunUntil(*gardener, "task_collect_reward", 70);
    ASSERT_EQ(StateOf(*gardener), "task_collect_reward");
    EXPECT_EQ(house->GetDisplayState(), before);
    // Cleared along with the display state, since the resident no longer works at the target.
    EXPECT_FALSE(task->m_bAtTarget);
}

TEST_F(ResidentTaskTest, ARushFromEachWorkingStateGoesToCollection) {
    struct Case {
        int32_t resident;
        int32_t task;
        const char* state;
    };
    // Each row names the state in which the rush must arrive. The guard task appears twice, once
    // on the way and once standing at the target.
    const Case cases[] = {
        {kGardener, kStroll, "task_wander"}, {kGardener, kIdleAbout, "task_idle"},
        {kGardener, kGuard, "task_moving"},  {kGardener, kGuard, "task_stand"},
        {kBaker, kVisit, "task_enter"},
    };
    House();
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives each resident an identity of its own, as all of them live in the same
        // town one after another.
        auto gardener = Resident(c.resident, "resident" + std::to_string(n++), Now() + 100000);
        TaskPtr task = Start(c.task);
        ASSERT_NE(task, nullptr) << c.state;
        // 300 s leaves time for the slow walk to the House, which holds the task's clock while it
        // lasts.
        RunUntil(*gardener, c.state, 300);
        ASSERT_EQ(StateOf(*gardener), c.state);
        // The task keeps its time left, so only the RUSH_TASK can end it now (the busy window
        // also makes it due, which the common step would notice by itself).
        ASSERT_GT(task->m_ulCompleteTime, Now() + 10) << c.state;
        Send(*gardener, T::RUSH_TASK);
        Steps(2);
        // Kept in a flag and checked without stopping the test, so a failing state is named and
        // cleaned up, and the remaining cases still run.
        const bool collecting = StateOf(*gardener) == "task_collect_reward";
        EXPECT_TRUE(collecting) << c.state << " is still " << StateOf(*gardener);
        // Collected (or, when the rush failed, dropped), so the next case's resident may take
        // a task of its own.
        if (collecting) {
            Send(*gardener, T::CLICKED);
            Steps(2);
            EXPECT_FALSE(Tasks().IsTaskActive(c.task)) << c.state;
        } else {
            Tasks().RemoveActiveTask(c.task);
        }
        World().RemoveSimulated(*gardener);
    }
    // In delegation: the rush waits behind the TASK that enters it.
    auto gardener = Resident(kGardener, "delegated", Now() + 100000);
    Steps();
    ASSERT_NE(Start(kStroll), nullptr);
    // Both commands are queued before a step is taken. The rush has to survive the change into
    // "task_delegating" and be taken there.
    Send(*gardener, T::TASK, gardener->Id());
    Send(*gardener, T::RUSH_TASK);
    // 0.3 s is three steps. The exact path shows that the rush is taken in delegation, before the
    // resident ever starts to wander.
    EXPECT_EQ(RunUntil(*gardener, "task_collect_reward", 0.3),
              (States{"wander_full", "task_delegating", "task_collect_reward"}));
}

TEST_F(ResidentTaskTest, DelegationWithoutATaskReflectsAndATaskOverLeadsStraightToCollection) {
    auto gardener = GardenerAtHome();
    // No task has been started, so delegation finds nothing to hand out.
    Send(*gardener, T::TASK, gardener->Id());
    EXPECT_EQ(RunUntil(*gardener, "reflecting", 0.5),
              (States{"wander_full", "task_delegating", "reflecting"}));

    // A saved task whose time ran out while the game was closed.
    TaskPtr task = Start(kGuard);
    ASSERT_NE(task, nullptr);
    // Makes the task due at once, before the resident has taken it up; without this the guard task
    // would begin with the walk to the House.
    task->m_ulCompleteTime = Now();
    // Cleared so that the "reevaluate" looked for below must have been reported on the way to
    // collection.
    script_->Town().Observer().types.clear();
    // Only the last state is compared here; the states passed on the way are left open.
    EXPECT_EQ(RunUntil(*gardener, "task_collect_reward", 1).back(), "task_collect_reward");
    EXPECT_NE(std::find(script_->Town().Observer().types.begin(),
                        script_->Town().Observer().types.end(), "reevaluate"),
              script_->Town().Observer().types.end());
}

TEST_F(ResidentTaskTest, AFailedSearchPutsTheWalkerOnTheTargetAndTheTaskStillEnds) {
    auto gardener = GardenerAtHome();
    TaskPtr task = Start(kGuard);
    ASSERT_NE(task, nullptr);
    RunUntil(*gardener, "task_moving", 5);
    ASSERT_EQ(StateOf(*gardener), "task_moving");
    // A search that fails in its first slice.
    gardener->Variable().SetItem("path", Value());
    gardener->Variable().SetItem(
        "pathing", Value::FromObject(World().CreatePathing(gardener->Position(),
                                                           platform::Vector2(-9000, -9000))));
    // One second would be far too short for the real walk, so arriving within it means the
    // resident was placed at the target. The failed search must not leave it stuck in
    // "task_moving".
    EXPECT_EQ(RunUntil(*gardener, "task_stand", 1), (States{"task_moving", "task_stand"}));
    Simulated* house = World().FindSimulated(Identity("house"));
    EXPECT_EQ(gardener->Position(), house->PointOfInterest() + platform::Vector2(20, -10));
    // Being placed there counts as an arrival: the task runs its time and ends as usual.
    EXPECT_EQ(RunUntil(*gardener, "task_collect_reward", 70).back(), "task_collect_reward");
}

TEST_F(ResidentTaskTest, AMovedTargetReroutesTheWalkerOnceItIsPutDown) {
    auto gardener = GardenerAtHome();
    ASSERT_NE(Start(kGuard), nullptr);
    RunUntil(*gardener, "task_moving", 5);
    ASSERT_EQ(StateOf(*gardener), "task_moving");
    auto resident = gardener->GetEntity<ResidentEntity>();
    const platform::Vector2 first = resident->m_pTaskTargetPosition;
    Simulated* house = World().FindSimulated(Identity("house"));
    // The service double is built from this flag and the test flips it later, so the flag is
    // declared before `saved` and outlives it.
    bool dragging = true;
    std::optional<ScopedService<PlayModeService>> saved;
    saved.emplace(TheGame().services.playModes, std::make_unique<DraggingBuildings>(dragging));
    house->Warp(house->Position() + platform::Vector2(100, 0), World());
    Steps(3);
    // While the building is being dragged the walker keeps its old goal, even though the House has
    // already moved by 100 and three steps have passed.
    EXPECT_EQ(resident->m_pTaskTargetPosition, first);
    dragging = false;
    Steps();
    // One step after the building is put down the goal has moved by the same 100 units as the
    // House, with the task's own offset still included.
    EXPECT_EQ(resident->m_pTaskTargetPosition, first + platform::Vector2(100, 0));
    // Puts the real play mode service back before the long walk.
    saved.reset();
    // The walk is slow (1.5 units a second) and holds the task's clock.
    EXPECT_EQ(RunUntil(*gardener, "task_stand", 300).back(), "task_stand");
    EXPECT_EQ(gardener->Position(), first + platform::Vector2(100, 0));
}

TEST_F(ResidentTaskTest, ATapCollectsTheRewardOnceAndEndsTheTask) {
    const ShownStates thoughts(EntityType::RESIDENT, kGardener, kThoughtSlots, {"task_collect"});
    auto gardener = GardenerAtHome();
    TaskPtr task = Start(kGuard);
    ASSERT_NE(task, nullptr);
    ASSERT_EQ(RunUntil(*gardener, "task_collect_reward", 300).back(), "task_collect_reward");
    EXPECT_EQ(gardener->ThoughtDisplayController()->GetDisplayState(),
              std::optional<std::string>("task_collect"));
    // The thought shows the reward's icon.
    const std::optional<std::string> icon = task->m_pTaskData->m_pReward()->ThoughtIcon();
    // Without this check two empty icons would compare equal below and the test would pass with
    // nothing shown.
    ASSERT_TRUE(icon);
    EXPECT_EQ(BubbleIcon(*gardener), icon);
    EXPECT_TRUE(gardener->InteractionState().IsSelectable());
    // Both amounts are read before the tap because they change at different moments: the saved one
    // at the collection, the live one at the pickup.
    const int32_t live = LiveCoins();
    const int64_t saved = SavedCoins();
    records.clear();
    sounds.clear();
    Send(*gardener, T::CLICKED);
    Steps(2);
    EXPECT_EQ(StateOf(*gardener), "task_cheer_after_collect");
    // The order matters: the task's completion is recorded before the bonus is closed.
    EXPECT_EQ(Codes(), "tca cmb");
    EXPECT_EQ(CoinsOf(RecordOf("tca")), 15);
    EXPECT_EQ(RecordOf("tca")->Get("task_completion_count").NumberAsDouble(), 1);
    // The bonus record only closes the bonus: the reward is not paid twice.
    EXPECT_EQ(CoinsOf(RecordOf("cmb"), "match_bonus"), 0);
    EXPECT_EQ(Tasks().GetTaskCompletionCount(kGuard), 1);
    EXPECT_FALSE(Tasks().IsTaskActive(kGuard));
    EXPECT_EQ(sounds, (std::vector<std::string>{"MatchBonus_Open", "TaskDone"}));
    // The reward is in the save as soon as it is collected, before any drop is touched, while the
    // live amount still waits for the pickup.
    EXPECT_EQ(SavedCoins(), saved + 15);
    EXPECT_EQ(LiveCoins(), live);
    PickUpEverything();
    EXPECT_EQ(LiveCoins(), live + 15);
    // Still 15 more and not 30: picking up the drops must not enter the same coins in the save a
    // second time.
    EXPECT_EQ(SavedCoins(), saved + 15);
    // The cheer lasts 2 s, then back to ordinary life.
    EXPECT_EQ(RunUntil(*gardener, "wander_full", 5),
              (States{"task_cheer_after_collect", "reflecting", "wander_full"}));
}

TEST_F(ResidentTaskTest, ABonusTaskPaysItsFirstPaytablesSpinPlusItsRewardUnlessABonusIsForced) {
    const ShownStates thoughts(EntityType::RESIDENT, kGardener, kThoughtSlots, {"task_collect"});
    // Both passes use the same knock task, so the only difference is whether the resident already
    // holds a forced bonus.
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "spun");
        House();
        auto gardener = Resident(kGardener, forced ? "forced" : "spun", Now() + 100000);
        if (forced)
            gardener->GetEntity<ResidentEntity>()->SetForcedBonusReward(RewardDefinition::FromDict(
                Json::Parse(R"({"resources":{"3":{"1":1}}})").AsDictionary()));
        TaskPtr task = Start(kKnock);
        ASSERT_NE(task, nullptr);
        ASSERT_EQ(RunUntil(*gardener, "task_collect_reward", 300).back(), "task_collect_reward");
        // A bonus task shows the closed chest instead of its reward.
        EXPECT_EQ(BubbleIcon(*gardener), std::optional<std::string>("TreasureChest_Closed.png"));
        records.clear();
        Send(*gardener, T::CLICKED);
        Steps(2);
        // Paytable 2 pays 40 coins for the task; the task itself 15.
        EXPECT_EQ(Codes(), forced ? "tca cmb" : "emb tca cmb");
        // Spun: 40 + 15 = 55. Forced: only the task's 15. The forced bonus is worth 1 coin, so
        // paying it out here by mistake would show as 16.
        EXPECT_EQ(CoinsOf(RecordOf("tca")), forced ? 15 : 55);
        // The spun bonus is let go once it has been paid, so it cannot be paid by a later task.
        EXPECT_EQ(gardener->taskBonusReward, nullptr);
        // The forced bonus is kept for a feeding.
        EXPECT_EQ(gardener->GetEntity<ResidentEntity>()->ForcedBonusReward() != nullptr, forced);
        World().RemoveSimulated(*gardener);
        // The House goes as well, since each pass creates its own under the same identity.
        World().RemoveSimulated(*World().FindSimulated(Identity("house")));
    }
}

TEST_F(ResidentTaskTest, ARunningTaskChoosesTheLoadedResidentsStartStateExceptInAVisitedTown) {
    House();
    struct Case {
        int32_t resident;
        int32_t task;
        bool bonus;
        const char* own;
    };
    // The last column is the state expected in the player's own town. The first two rows share a
    // task and differ only in a waiting bonus, which sends the Baker to the feeding state instead.
    const Case cases[] = {
        {kBaker, kVisit, true, "task_enter_feed"},      {kBaker, kVisit, false, "task_enter"},
        {kGardener, kGuard, false, "task_stand"},       {kGardener, kKnock, false, "task_stand"},
        {kGardener, kStroll, false, "task_delegating"},
    };
    int n = 0;
    for (const bool visited : {false, true}) {
        // The flag makes GenerateStates build the tables anew for the kind of town asked for; both
        // passes need a different set.
        EntityManager::MustRegenerateStates = true;
        EntityManager::GenerateStates(visited);
        for (const Case& c : cases) {
            const std::string label = "r" + std::to_string(n++);
            // The task starts with its resident in the town; the one loaded after it is asked.
            auto source = Resident(c.resident, label + "s", Now() + 600);
            ASSERT_NE(Start(c.task), nullptr) << c.own;
            // Only the resident goes and the task stays active. That is the situation after
            // loading a game: the task is running and its resident is created afterwards.
            World().RemoveSimulated(*source);
            // An empty reward is enough, because the start state depends on whether a bonus is
            // there and not on what it pays.
            auto resident = Resident(c.resident, label, Now() + 600,
                                     c.bonus ? std::make_shared<Reward>() : nullptr);
            // In a visited town the running task is ignored: a waiting bonus leads to "wait_bonus"
            // and everything else to "start_wander", whatever the task would have chosen at home.
            EXPECT_EQ(StateOf(*resident),
                      visited ? (c.bonus ? "wait_bonus" : "start_wander") : c.own)
                << c.task << " " << c.bonus << " " << visited;
            // The same task comes up again in a later case or pass and could not be started while
            // it is still active.
            Tasks().RemoveActiveTask(c.task);
            World().RemoveSimulated(*resident);
        }
    }
    // The tables are static and outlive this test, so the normal ones are built again for the
    // tests that follow.
    EntityManager::MustRegenerateStates = true;
    EntityManager::GenerateStates(false);
}

TEST_F(ResidentTaskTest, WithATaskTheOrdinaryStatesHandOverAndATapOpensTheBusyWindow) {
    auto gardener = GardenerAtHome();
    ASSERT_NE(Start(kGuard), nullptr);
    // "start_wander" sends TASK and nothing else.
    gardener->EnterInitialState(EntityManager::ResidentActions->at("start_wander").get(), World());
    // The missing WANDER matters as much as the TASK: with both in the queue the resident could go
    // off wandering first.
    EXPECT_EQ(Queued(*gardener, T::WANDER), 0);
    EXPECT_EQ(Queued(*gardener, T::TASK), 1);
    Send(*gardener, T::TASK, gardener->Id());

    ASSERT_EQ(RunUntil(*gardener, "task_moving", 5).back(), "task_moving");
    std::vector<std::string> windows;
    StubMailbox* mailbox = PutDouble<StubMailbox>(TheGame().services.mailbox);
    // Records which window is asked for and which target state the selected resident offers at
    // that moment, or "none" when it has no such transition.
    mailbox->post = [&](Session&, const std::string& key, Value value, bool) {
        auto transition = std::dynamic_pointer_cast<Session::SelectedStateTransition>(
            value.AsObject<Simulated>()->InteractionState().SelectedTransition());
        windows.push_back(key + ":" + (transition ? transition->targetState : "none"));
    };
    Send(*gardener, T::CLICKED);
    // RunUntil compares the state after each step, so the tap has to be taken in the very first
    // one. If the resident were still in "task_moving" then, the list would end with that single
    // entry.
    const States path = RunUntil(*gardener, "task_moving", 1);
    // The handler refers to locals of this test, so it is taken off as soon as the path has been
    // walked.
    mailbox->post = nullptr;
    // The tap does not end the task. After the window request the resident passes through
    // "reflecting" and is delegated again, back to the same walk.
    EXPECT_EQ(path, (States{"task_moving", "requesting_interface", "reflecting", "task_delegating",
                            "task_moving"}));
    EXPECT_EQ(windows, (std::vector<std::string>{"RequestEntityInterface:UnitBusy"}));
}

TEST_F(ResidentTaskTest, WishesComeDueWhileTheTaskRunsAndAreRecorded) {
    const ShownStates thoughts(EntityType::RESIDENT, kGardener, kThoughtSlots, {"hungry"});
    auto gardener = GardenerAtHome();
    ASSERT_NE(Start(kGuard), nullptr);
    ASSERT_EQ(RunUntil(*gardener, "task_stand", 300).back(), "task_stand");
    auto resident = gardener->GetEntity<ResidentEntity>();
    // No wish may be pending yet, or the one found below could be an old one.
    ASSERT_FALSE(resident->HungerResourceId());
    records.clear();
    // Hungry now: a wish is drawn, shown and recorded, and expires after the wish duration.
    resident->SetHungryAt(Now());
    Steps();
    // Must stop the test when it fails, since the next line reads the value.
    ASSERT_TRUE(resident->HungerResourceId());
    const int32_t first = *resident->HungerResourceId();
    // The expiry counts from the moment the wish is drawn, which is the current second because no
    // time passes in the step.
    EXPECT_EQ(resident->WishExpiresAt(),
              std::optional<uint64_t>(Now() + static_cast<uint64_t>(resident->WishDuration())));
    EXPECT_EQ(gardener->ThoughtDisplayController()->GetDisplayState(),
              std::optional<std::string>("hungry"));
    EXPECT_EQ(Codes(), "nw");
    // Nothing more until it expires; then the next wish remembers this one.
    Steps(3);
    EXPECT_EQ(Codes(), "nw");
    // Making the wish expire now is enough to have a new one drawn in the next step; the hunger
    // time is not touched again.
    resident->SetWishExpiresAt(Now());
    Steps();
    EXPECT_EQ(Codes(), "nw nw");
    EXPECT_EQ(resident->PreviousResourceId(), std::optional<int32_t>(first));
    // Two wishes have come up and the resident has not left its post for either.
    EXPECT_EQ(StateOf(*gardener), "task_stand");
}

// The first paytable's spin replaced by one that unlocks recipe 77.
class RecipeSpin : public TaskStateAccess {
  public:
    // Only the spin is replaced; the rest of the task access keeps its real behaviour. The
    // arguments are ignored, so every spin unlocks the same recipe and the outcome does not depend
    // on chance.
    RewardPtr SpinFirstBonusPaytable(Simulation&, const ResidentEntity&, int32_t) const override {
        auto reward = std::make_shared<Reward>();
        reward->SetRecipeUnlocks(std::make_shared<IdList>(IdList{77}));
        return reward;
    }
};

TEST_F(ResidentTaskTest, ATaskBonusUnlocksNoRecipeWhileRecipeDropsAreLocked) {
    // Stays in place for both passes and is taken back at the end of the test.
    ScopedService<ResidentTaskAccess> spin(TheGame().services.residentTasks,
                                           std::make_unique<RecipeSpin>());
    StubFeatures* features = PutDouble<StubFeatures>(TheGame().services.unlocks, TheGame());
    for (const bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "unlocked" : "locked");
        // Only "recipe_drops" is ever reported as unlocked, and only in the second pass, so no
        // other feature can explain the difference between the two.
        features->check = [unlocked](std::string_view name) {
            return unlocked && name == "recipe_drops";
        };
        // Declared before the service double that writes to it, and new in each pass, so a
        // reservation from one pass cannot appear in the other.
        std::vector<int32_t> reserved;
        ScopedService<CraftingService> reserve(
            TheGame().services.crafting,
            std::make_unique<RecordingRecipeReservations>(
                TheGame(), [&reserved](int32_t recipe) { reserved.push_back(recipe); }));
        House();
        auto gardener = Resident(kGardener, unlocked ? "u" : "l", Now() + 100000);
        ASSERT_NE(Start(kKnock), nullptr);
        ASSERT_EQ(RunUntil(*gardener, "task_collect_reward", 300).back(), "task_collect_reward");
        // Leaves only the records of the collection, so RecordOf finds this pass's "tca" and not
        // the one before it.
        records.clear();
        Send(*gardener, T::CLICKED);
        Steps(2);
        const RewardPtr paid = Reward::FromObject(RecordOf("tca")->Get("reward"));
        ASSERT_NE(paid, nullptr);
        // Locked: 5 coins instead of the recipe, besides the task's 15.
        EXPECT_EQ(CoinsOf(RecordOf("tca")), unlocked ? 15 : 20);
        // A missing list and an empty one both count as no recipe.
        EXPECT_EQ(paid->RecipeUnlocks() && !paid->RecipeUnlocks()->empty(), unlocked);
        // A recipe that is paid out is also reserved, exactly once. While recipe drops are locked
        // it must not be reserved either, although the spin returned it.
        EXPECT_EQ(reserved, unlocked ? std::vector<int32_t>{77} : std::vector<int32_t>{});
        World().RemoveSimulated(*gardener);
        World().RemoveSimulated(*World().FindSimulated(Identity("house")));
    }
}

}  // namespace
}  // namespace town::test
