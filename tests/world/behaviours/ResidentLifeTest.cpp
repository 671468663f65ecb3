// Residents on TestTown with the resident fixtures: loading into their start state, the full
// wander with its hunger timing, pauses, taps that open the window, going home and coming back,
// and the timed animations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/Reward.h"
#include "economy/paytables/Paytable.h"
#include "economy/swarm/SwarmManager.h"
#include "foundation/List.h"
#include "platform/engine/Engine.h"
#include "session/Session.h"
#include "session/modes/SelectedStateTransition.h"
#include "support/FixedFirstTask.h"
#include "support/ScopedService.h"
#include "support/ServiceDouble.h"
#include "support/StubMailbox.h"
#include "world/behaviours/ResidentHomeStates.h"
#include "world/behaviours/ResidentIdleStates.h"
#include "world/behaviours/ResidentTaskAccess.h"
#include "world/behaviours/ResidentTownFixture.h"
#include "world/grid/TerrainPathing.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/commands/GoHomeCommand.h"

namespace town::test {
namespace {

using T = Command::TYPE;

// Holds no state of its own: the town, the clock, the log and the makers of houses and residents
// come from the base fixture, and what a test changes in shared tables or blueprints it puts back
// itself.
class ResidentLifeTest : public ResidentTownFixture {
  protected:
    // The pointer is shared, so a test may go on reading the entity after its Simulated has left
    // the world, as the test of going home does.
    std::shared_ptr<ResidentEntity> EntityOf(Simulated& simulated) {
        return simulated.GetEntity<ResidentEntity>();
    }
};

// The same hunger time with and without a reward gives two different states, so the reward alone
// makes the difference. The reward is empty: having one counts, not what it holds.
TEST_F(ResidentLifeTest, LoadStartsInTheStateTheBonusChoosesOrMakesNothingWithoutAHome) {
    House();
    auto reward = std::make_shared<Reward>();
    std::shared_ptr<Simulated> waiting = Resident(kGardener, "gardener", Now() + 600, reward);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(StateOf(*waiting), "wait_bonus");
    std::shared_ptr<Simulated> full = Resident(kBaker, "baker", Now() + 600);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(StateOf(*full), "start_wander");
    // The default costume is worn.
    EXPECT_EQ(EntityOf(*full)->CostumeDID(), std::optional<int32_t>(302));

    // A residence not in the world: no object, nothing logged, nobody swarmed.
    const size_t outside = SwarmManager::Instance()->OutsideList().size();
    // Drops what the two loads above logged, so that the check for an empty log speaks of the
    // failed load alone.
    log_->ClearLines();
    EXPECT_EQ(Resident(kGardener, "lost", Now(), nullptr, "nowhere"), nullptr);
    EXPECT_TRUE(log_->Lines().empty());
    EXPECT_EQ(SwarmManager::Instance()->OutsideList().size(), outside);
}

TEST_F(ResidentLifeTest, TheFirstTaskChoosesTheStartStateExceptInAVisitedTown) {
    House();
    using R = ResidentTaskAccess;
    // The double is built once, but each case assigns this variable afterwards, so the variable is
    // how a case reaches the service. It is declared before the double and so outlives it.
    std::optional<int32_t> task;
    ScopedService<TaskService> tasks(TheGame().services.tasks,
                                     std::make_unique<FixedFirstTask>(TheGame(), task));
    // One row serves both passes: "own" is the state expected in the player's town, "visited" the
    // one expected with the tables of a visited town.
    struct Case {
        std::optional<int32_t> task;
        bool bonus;
        const char* own;
        const char* visited;
    };
    // In the own town a first task outranks the bonus: TASK_ENTER with a bonus gives
    // task_enter_feed and TASK_ACTIVATE with one gives task_stand, neither wait_bonus. In a
    // visited town the task is ignored and the bonus alone decides.
    const Case cases[] = {
        {std::nullopt, false, "start_wander", "start_wander"},
        {std::nullopt, true, "wait_bonus", "wait_bonus"},
        {R::TASK_ENTER, true, "task_enter_feed", "wait_bonus"},
        {R::TASK_ENTER, false, "task_enter", "start_wander"},
        {R::TASK_STAND, false, "task_stand", "start_wander"},
        {R::TASK_ACTIVATE, true, "task_stand", "wait_bonus"},
        {R::TASK_WANDER, false, "task_delegating", "start_wander"},
    };
    // Counts on through both passes, so the fourteen residents are g0 to g13 and no id comes twice
    // in the same world.
    int n = 0;
    for (const bool visited : {false, true}) {
        // The entity manager's tables of the mode (a visited town's has no task states).
        EntityManager::MustRegenerateStates = true;
        EntityManager::GenerateStates(visited);
        for (const Case& c : cases) {
            // Has to be set before the resident is made, because the start state is chosen during
            // the load.
            task = c.task;
            auto resident = Resident(kGardener, "g" + std::to_string(n++), Now() + 600,
                                     c.bonus ? std::make_shared<Reward>() : nullptr);
            EXPECT_EQ(StateOf(*resident), visited ? c.visited : c.own)
                << c.task.value_or(-1) << " " << c.bonus << " " << visited;
        }
    }
    // The state tables are static and outlive the test, so those of the own town are built again
    // for whatever runs next.
    EntityManager::MustRegenerateStates = true;
    EntityManager::GenerateStates(false);
}

// The length is the time left at load: hungry at Now() + 100 gives 100 s. Restarted 50 s later,
// the timer runs the whole 100 s again, so hunger falls 150 s after the load and not at the old
// time.
TEST_F(ResidentLifeTest, FullnessComesFromTheHungerTimeAndRestartsWithItsLength) {
    House();
    std::shared_ptr<Simulated> gardener = Resident(kGardener, "gardener", Now() + 100);
    auto entity = EntityOf(*gardener);
    EXPECT_EQ(entity->FullnessLength(), 100u);
    Advance(50);
    Simulated::Resident::StartHungerTimer(*entity, World());
    EXPECT_EQ(entity->HungryAt(), Now() + 100);
    EXPECT_EQ(Queued(*gardener, T::HUNGER), 1);
}

TEST_F(ResidentLifeTest, BonusPaytablesAreJoinedUnlessTheBlueprintSaysNot) {
    House();
    auto print = EntityManager::GetBlueprint(EntityType::RESIDENT, kBaker, true);
    // The blueprint is shared by all bakers, so both values are kept here and written back at the
    // end.
    const Value ids = print->Invariable().Item(ResidentEntity::LOADED_BONUS_PAYTABLES);
    const Value join = print->Invariable().Item(ResidentEntity::JOIN_PAYTABLES);
    auto both = List::Create();
    both->Add(2u);
    both->Add(3u);
    print->Invariable().SetItem(ResidentEntity::LOADED_BONUS_PAYTABLES, Value(both));
    struct Case {
        Value join;
        size_t tables;
    };
    // A null value stands for a blueprint that says nothing and gives one joined table; only an
    // explicit false keeps paytables 2 and 3 apart.
    for (const Case& c : {Case{Value(), 1}, Case{Value(false), 2}}) {
        print->Invariable().SetItem(ResidentEntity::JOIN_PAYTABLES, c.join);
        // The blueprint has to be changed before this load, which builds the tables. The expected
        // count in the id keeps the two bakers apart: baker1 and baker2.
        std::shared_ptr<Simulated> baker =
            Resident(kBaker, "baker" + std::to_string(c.tables), Now() + 600);
        auto tables = EntityOf(*baker)->BonusPaytables();
        ASSERT_NE(tables, nullptr);
        ASSERT_EQ(tables->size(), c.tables);
        // Paytable 2 pays Apple (102), paytable 3 Honey (103): joined, one table pays both.
        EXPECT_TRUE(tables->front()->CanWager(102u));
        // The front table takes Honey only when it is the joined one. Kept apart, the front table
        // is paytable 2, which knows Apple but not Honey.
        EXPECT_EQ(tables->front()->CanWager(103u), c.tables == 1);
    }
    print->Invariable().SetItem(ResidentEntity::LOADED_BONUS_PAYTABLES, ids);
    print->Invariable().SetItem(ResidentEntity::JOIN_PAYTABLES, join);
}

TEST_F(ResidentLifeTest, MissingWishTablesAndUnpaidWishesAreReportedAtLoad) {
    House();
    auto print = EntityManager::GetBlueprint(EntityType::RESIDENT, kGardener, true);
    const Value table = print->Invariable().Item("wish_table_did");
    print->Invariable().SetItem("wish_table_did", 77);
    Resident(kGardener, "gardener", Now() + 600);
    // Can go back at once: the warnings checked below were logged while the resident loaded.
    print->Invariable().SetItem("wish_table_did", table);
    EXPECT_TRUE(log_->Contains(platform::LogLevel::Warning,
                               "Resident did: 201 has an undefined wishtable did: 77"));
    // The costume's table 3 holds Jerky and Honey; the Gardener's paytable 2 pays only Jerky.
    EXPECT_TRUE(log_->Contains(platform::LogLevel::Warning,
                               "The resident(unit_201) using costume(304) can wish for "
                               "product(103) but has not bonus paytable to reward it!"));
    EXPECT_FALSE(log_->Contains(platform::LogLevel::Warning, "can wish for product(9100)"));
}

TEST_F(ResidentLifeTest, HungerStrikesAtTheFirstFullWanderStepOnOrAfterItsTime) {
    House();
    // Already past: hungry at the step after the wander starts.
    std::shared_ptr<Simulated> late = Resident(kGardener, "gardener", Now() - 5);
    // The first step only leads from the start state into the full wander; the hunger, though
    // overdue by 5 s, needs the second one.
    Steps();
    EXPECT_EQ(StateOf(*late), "wander_full");
    Steps();
    EXPECT_EQ(StateOf(*late), "wander_hungry");

    // A pause over the hunger time keeps the resident full until it walks again.
    std::shared_ptr<Simulated> baker = Resident(kBaker, "baker", Now() + 3);
    Steps();
    ASSERT_EQ(StateOf(*baker), "wander_full");
    Send(*baker, T::IDLE_PAUSE, baker->Id());
    Steps();
    ASSERT_EQ(StateOf(*baker), "idle_full");
    // Takes the clock past the hunger time set 3 s ahead, while the resident stands in its pause.
    Run(5);
    EXPECT_EQ(StateOf(*baker), "idle_full");
    // Resuming leads back to wander_full first, not straight to the hungry wander. The overdue
    // hunger strikes one step later.
    Send(*baker, T::RESUME_FULL, baker->Id());
    Steps();
    EXPECT_EQ(StateOf(*baker), "wander_full");
    Steps();
    EXPECT_EQ(StateOf(*baker), "wander_hungry");
}

TEST_F(ResidentLifeTest, ReenteringTheFullWanderLeavesOneHungerQueued) {
    House();
    std::shared_ptr<Simulated> gardener = Resident(kGardener, "gardener", Now() + 600);
    Steps();
    // COMPLETE makes the full wander enter itself again. Entering queues a HUNGER, so without
    // removal of the earlier one the count below would be 2.
    Send(*gardener, T::COMPLETE, gardener->Id());
    Steps();
    ASSERT_EQ(StateOf(*gardener), "wander_full");
    EXPECT_EQ(Queued(*gardener, T::HUNGER), 1);
}

TEST_F(ResidentLifeTest, WithoutAnIdleCooldownTheResidentNeverPauses) {
    House();
    auto print = EntityManager::GetBlueprint(EntityType::RESIDENT, kGardener, true);
    const Value min = print->Invariable().Item("idle.cooldown.min");
    const Value max = print->Invariable().Item("idle.cooldown.max");
    print->Invariable().SetItem("idle.cooldown.min", 0);
    print->Invariable().SetItem("idle.cooldown.max", 0);
    // Hunger is 6000 s off and the loop covers 1200 runs of 0.1 s, about 120 s, so hunger cannot
    // be what ends the full wander here.
    std::shared_ptr<Simulated> gardener = Resident(kGardener, "gardener", Now() + 6000);
    bool paused = false;
    for (int i = 0; i < 1200 && !paused; ++i) {
        Run(0.1);
        // Any state but wander_full counts as a pause. The first run is exempt, since the resident
        // may still be on its way out of its start state.
        paused = StateOf(*gardener) != "wander_full" && i > 0;
    }
    EXPECT_FALSE(paused);
    print->Invariable().SetItem("idle.cooldown.min", min);
    print->Invariable().SetItem("idle.cooldown.max", max);
}

TEST_F(ResidentLifeTest, AFailedSearchMidWalkStillLetsHungerStrike) {
    House();
    std::shared_ptr<Simulated> gardener = Resident(kGardener, "gardener", Now() + 1);
    Steps();
    ASSERT_EQ(StateOf(*gardener), "wander_full");
    // Two commands without a transition: one is still waiting when the hunger comes due.
    Send(*gardener, T::ABORT, gardener->Id());
    Send(*gardener, T::ABORT, gardener->Id());
    Steps();
    // Makes the hunger due, which was set 1 s after the load.
    Advance(1);
    // A search that fails in its first slice empties the delivered commands, HUNGER among them.
    gardener->Variable().SetItem("path", Value());
    gardener->Variable().SetItem(
        "pathing", Value::FromObject(World().CreatePathing(gardener->Position(),
                                                           platform::Vector2(-9000, -9000))));
    // The HUNGER lost with the failed search has to come again within these steps; otherwise the
    // resident would stay full for good.
    Steps(3);
    EXPECT_EQ(StateOf(*gardener), "wander_hungry");
}

TEST_F(ResidentLifeTest, TwoTapsAStepApartEachOpenTheWindowOnceAndReturnThroughReflecting) {
    House();
    std::shared_ptr<Simulated> gardener = Resident(kGardener, "gardener", Now() + 600);
    std::shared_ptr<Simulated> baker = Resident(kBaker, "baker", Now() + 600);
    Steps(2);
    std::vector<std::string> posts;
    StubMailbox* mailbox = PutDouble<StubMailbox>(TheGame().services.mailbox);
    // Notes each request and then passes it on, so the play mode is still asked and the residents
    // can move on. The lambda holds local variables by reference and must be taken off before they
    // go.
    mailbox->post = [&](Session& session, const std::string& key, Value value,
                        bool warnIfDuplicate) {
        auto resident = value.AsObject<Simulated>();
        // No task: the idle window, a transition the play mode applies.
        auto transition = std::dynamic_pointer_cast<Session::SelectedStateTransition>(
            resident->InteractionState().SelectedTransition());
        // Reads as key, resident and target state. "none" would mean that no state transition was
        // selected, or one meant for another resident.
        posts.push_back(key + ":" + resident->Id().Describe() + ":" +
                        (transition && transition->targetSim == resident.get()
                             ? transition->targetState
                             : "none"));
        // The qualified call goes past the double's own Post, which would run this hook again
        // without end.
        mailbox->SessionMailbox::Post(session, key, std::move(value), warnIfDuplicate);
    };
    std::vector<std::string> gardenerStates, bakerStates;
    // Adds a state only when it differs from the last one, so the lists show the order of states
    // and not how many steps each lasted.
    auto track = [](std::vector<std::string>& states, const std::string& state) {
        if (states.empty() || states.back() != state) states.push_back(state);
    };
    Send(*gardener, T::CLICKED);
    Steps();
    Send(*baker, T::CLICKED);
    // A second tap on the gardener a step after the first is dropped.
    Send(*gardener, T::CLICKED);
    for (int i = 0; i < 6; ++i) {
        track(gardenerStates, StateOf(*gardener));
        track(bakerStates, StateOf(*baker));
        Steps();
    }
    mailbox->post = nullptr;
    const std::vector<std::string> path = {"requesting_interface", "reflecting", "wander_full"};
    EXPECT_EQ(gardenerStates, path);
    // The baker was tapped a step later and is first seen before its tap is handled, so its first
    // entry is skipped. From there on its path equals the gardener's.
    EXPECT_EQ(std::vector<std::string>(bakerStates.begin() + 1, bakerStates.end()), path);
    EXPECT_EQ(posts, (std::vector<std::string>{"RequestEntityInterface:gardener:UnitIdle",
                                               "RequestEntityInterface:baker:UnitIdle"}));
    // Each request was taken out of the mailbox again.
    EXPECT_TRUE(TheSession().CheckAsyncRequest("RequestEntityInterface").IsNull());
}

// The play mode serves its mailbox once a frame, after the frame's steps: a frame of two steps
// must not post the request and take it away again before the mode has looked.
TEST_F(ResidentLifeTest, ATapInAFrameOfTwoStepsStillAsksThePlayModeForTheWindow) {
    House();
    std::shared_ptr<Simulated> gardener = Resident(kGardener, "gardener", Now() + 600);
    TestTown& town = script_->Town();
    town.Frame();
    Steps(2);
    Send(*gardener, T::CLICKED);
    // A slow frame: two and a half steps' time.
    platform::Engine::Current()->SetTimeScale(2.5f);
    town.Frame();
    // The engine's scale is global, so it goes back to normal before the later frames and other
    // tests.
    platform::Engine::Current()->SetTimeScale(1.0f);
    const Value asked = TheSession().CheckAsyncRequest("RequestEntityInterface");
    ASSERT_FALSE(asked.IsNull());
    EXPECT_EQ(asked.AsObject<Simulated>().get(), gardener.get());
    // Then it goes on as after any tap.
    town.Frame();
    town.Frame();
    EXPECT_EQ(StateOf(*gardener), "reflecting");
}

TEST_F(ResidentLifeTest, SentHomeTheResidentIsStoredWithItsWishAndComesBackWhenRestored) {
    Simulated& house = House();
    std::shared_ptr<Simulated> gardener = Resident(kGardener, "gardener", Now() + 600);
    auto entity = EntityOf(*gardener);
    Steps(2);
    entity->SetHungerResourceId(102);
    SwarmManager::Instance()->ResidentInIdle(World(), entity);
    Steps();
    ASSERT_EQ(StateOf(*gardener), "go_home");
    // Walks for at most 60 s and stops as soon as the world no longer knows the resident.
    for (int i = 0; i < 600 && World().FindSimulated(entity->Id()); ++i) Run(0.1);
    EXPECT_EQ(World().FindSimulated(entity->Id()), nullptr);
    EXPECT_EQ(entity->HungerResourceId(), std::optional<int32_t>(102));
    // Once stored, the entity holds the seconds left until hunger instead of a point in time. The
    // 600 s at load less a walk of up to 60 s stay within the tolerance of 61.
    EXPECT_NEAR(static_cast<double>(entity->HungryAt()), 600.0, 61.0);
    EXPECT_EQ(SwarmManager::Instance()->StoredIn(house), std::optional<Identity>(entity->Id()));

    // Restoring makes the house's resident anew.
    SwarmManager::Instance()->RestoreResidents(World(), house);
    // Searched by definition, because the old pointer still refers to the Simulated that left the
    // world.
    Simulated* back = World().FindSimulated(std::optional<int32_t>(kGardener));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(StateOf(*back), "start_wander");
}

TEST_F(ResidentLifeTest, AHomeThatCannotBeReachedStoresTheResidentWhereItStands) {
    House();
    std::shared_ptr<Simulated> gardener = Resident(kGardener, "gardener", Now() + 600);
    Steps(2);
    // Sent straight through the router, so that the test can name a goal to which no path leads.
    World().Router().Send(
        GoHomeCommand::Create(gardener->Id(), gardener->Id(), platform::Vector2(-9000, -9000)));
    for (int i = 0; i < 50 && World().FindSimulated(gardener->Id()); ++i) Steps();
    EXPECT_EQ(World().FindSimulated(gardener->Id()), nullptr);
}

TEST_F(ResidentLifeTest, ATimedAnimationCompletesAfterItsLengthAndShowsDefaultAgain) {
    House();
    std::shared_ptr<Simulated> gardener = Resident(kGardener, "gardener", Now() + 600);
    Steps();
    // Puts the resident into the state directly, without the feeding that would normally lead to a
    // cheer.
    gardener->EnterInitialState(EntityManager::ResidentActions->at("cheer_reward").get(), World());
    EXPECT_FALSE(EntityOf(*gardener)->HomeAvailability());
    EXPECT_TRUE(gardener->InteractionState().HasClickCommandFunctionality());
    double seconds = 0;
    // The limit of 10 s ends the loop even if the animation never completes; the checks below then
    // fail.
    while (StateOf(*gardener) == "cheer_reward" && seconds < 10) {
        Run(0.1);
        seconds += 0.1;
    }
    EXPECT_EQ(StateOf(*gardener), "start_wander");
    // Time is counted in runs of 0.1 s, so the end may be noticed one run late, at 2.1 s. The
    // tolerance allows for that.
    EXPECT_NEAR(seconds, 2.0, 0.15);
}

TEST_F(ResidentLifeTest, ReflectingResumesTheWishOrTheFullWander) {
    House();
    std::shared_ptr<Simulated> gardener = Resident(kGardener, "gardener", Now() + 600);
    std::shared_ptr<Simulated> baker = Resident(kBaker, "baker", Now() + 600);
    // The wish is the only difference that matters: both residents have 600 s until hunger, so the
    // baker's hungry wander comes from its wish and not from a HUNGER falling due.
    EntityOf(*baker)->SetHungerResourceId(101);
    for (auto* resident : {gardener.get(), baker.get()})
        resident->EnterInitialState(EntityManager::ResidentActions->at("reflecting").get(),
                                    World());
    Steps(2);
    EXPECT_EQ(StateOf(*gardener), "wander_full");
    EXPECT_EQ(StateOf(*baker), "wander_hungry");
}

}  // namespace
}  // namespace town::test
