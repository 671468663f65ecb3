#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "content/EntityManager.h"
#include "content/Reward.h"
#include "economy/features/BuildingUnlockManager.h"
#include "foundation/Exception.h"
#include "gamestate/GameFixture.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/WorldObjectService.h"
#include "gamestate/actions/ButtonTapAction.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "guidance/SessionActionManager.h"
#include "platform/services/Clock.h"
#include "platform/services/FileSystem.h"
#include "presentation/BuildingLookService.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "services/analytics/KXAnalytics.h"
#include "services/store/NotificationManager.h"
#include "services/sync/KXSettings.h"
#include "session/debug/DebugManager.h"
#include "support/EntityManagerStateGuard.h"
#include "support/FakeClock.h"
#include "support/ScopedService.h"
#include "support/WorldBlueprints.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/EntityCtor.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ErectableDecorator.h"

namespace town::test {
namespace {

// Adds nothing to the fixture; the name of its own gives these tests their own suite.
class GameTest : public GameFixture {};

// A missing key must stop the construction with a message that names the key, so the message is
// caught and compared and not just the exception's type.
TEST_F(GameTest, ConstructionRequiresResourcesAndPlaytime) {
    struct Case {
        const char* json;
        const char* key;
    };
    // The first state has a playtime but a farm without resources; the second has the resources
    // but no playtime. With one gap per state, the key in the message shows which check failed.
    const Case cases[] = {
        {R"({"farm":{},"playtime":{"level":1}})", "resources"},
        {R"({"farm":{"resources":[]}})", "playtime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        KXSettings::DumpLogOnAssert = false;
        try {
            MakeGame(Json::Parse(c.json).AsDictionary());
            // Reached when MakeGame did not throw. FAIL also returns from the test, so a following
            // case would not run.
            FAIL() << "no failure";
        } catch (const AssertionException& error) {
            // The message is compared up to the line break; the text after it is left open, so the
            // printing of the dictionary may change without breaking this test.
            EXPECT_TRUE(std::string(error.what())
                            .starts_with(std::string("Could not find the key '") + c.key +
                                         "' in the given dictionary:\n"))
                << error.what();
        }
    }
}

// Compares the router's observers by position, then sends one change through ModifyGameState and
// looks for its trigger at the last of them, the guidance manager.
TEST_F(GameTest, TriggersReachQuestNotificationAndGuidanceInOrder) {
    // The empty loader has no quest manager: the other two follow in their order.
    std::unique_ptr<Game> game = MakeGame(State());
    ASSERT_EQ(game->triggerRouter->Observers().size(), 2u);
    EXPECT_EQ(game->triggerRouter->Observers()[0], game->notificationManager);
    EXPECT_EQ(game->triggerRouter->Observers()[1], game->sessionActionManager);
    game->ModifyGameState(std::make_shared<ButtonTapAction>("go"));
    // An ASSERT, since the next line reads through this pointer and would crash on null.
    ASSERT_NE(game->sessionActionManager->LastTrigger(), nullptr);
    EXPECT_EQ(game->sessionActionManager->LastTrigger()->Type(), "ButtonTapAction");
    game->Clear();
    // Clear must also drop the remembered trigger, so that guidance does not go on with one from
    // before it.
    EXPECT_EQ(game->sessionActionManager->LastTrigger(), nullptr);
}

// The offsets are written while the game is constructed. A debug time of 500 goes to both the
// debug and the fast-forward offset, and the added 70 goes to the third.
TEST_F(GameTest, ClockOffsetsFromThePlaytimeRecord) {
    struct Case {
        const char* name;
        const char* playtimeExtra;
        bool friends;
        uint64_t debug, fastForward, added;
    };
    // An absent key and an explicit null both count as 0. The last case has the same numbers as
    // the one before it, but a friend's town must not shift the player's clock, so it expects 0
    // throughout.
    const Case cases[] = {
        {"absent", "", false, 0, 0, 0},
        {"null", R"(,"adjusted_debug_time":null,"debug_add_time":null)", false, 0, 0, 0},
        {"500", R"(,"adjusted_debug_time":500,"debug_add_time":70)", false, 500, 500, 70},
        {"friend's town", R"(,"adjusted_debug_time":500,"debug_add_time":70)", true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 9 is expected in no case, so an offset that the construction failed to write shows up,
        // even where 0 is expected.
        MVUtils::DebugTimeOffset = 9;
        MVUtils::FastForwardOffset = 9;
        MVUtils::AddTimeOffset = 9;
        // The returned game is dropped at once; the offsets are static and can still be read after
        // it.
        MakeGame(Json::Parse(std::string(R"({"farm":{"resources":[]},"playtime":{"level":1)") +
                             c.playtimeExtra + "}}")
                     .AsDictionary(),
                 c.friends);
        EXPECT_EQ(MVUtils::DebugTimeOffset.load(), c.debug);
        EXPECT_EQ(MVUtils::FastForwardOffset.load(), c.fastForward);
        EXPECT_EQ(MVUtils::AddTimeOffset.load(), c.added);
    }
}

// A state that does nothing when entered, left or simulated. It lets a world object be built with
// a machine and a start state without adding behaviour of its own to what a test records.
class IdleState : public Simulated::StateAction {
  public:
    void Enter(Simulation&, Simulated&) override {}
    void Leave(Simulation&, Simulated&) override {}
    bool Simulate(Simulation&, Simulated&, Session&) override { return false; }
};

// A record that writes down each change step it sees.
class StepRecord : public PersistedSimulatedAction {
  public:
    // The list and the game are kept as plain pointers and not owned, so both must outlive the
    // record.
    StepRecord(std::vector<std::string>* steps, Game* game)
        : PersistedSimulatedAction("bt", Identity::Null(), "StepRecord"),
          steps(steps),
          game(game) {}
    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "StepRecord"; }
    void Process(Game&) override { steps->push_back("process"); }
    // Notes the save flag before the base class confirms. "needsSave=false" here together with a
    // raised flag after the call shows that the flag goes up no earlier than the confirmation.
    void Confirm(const DictPtr& state) override {
        steps->push_back(std::string("confirm needsSave=") +
                         (game->m_bNeedsLocalSave ? "true" : "false"));
        PersistedSimulatedAction::Confirm(state);
    }
    // Notes whether the data carries a world object, which tells the plain change from the one
    // made on an object. The base version is called just for the latter.
    TriggerPtr CreateTrigger(const DictPtr& data) override {
        steps->push_back(std::string("trigger simulated=") +
                         (data->ContainsKey(SIMULATED) ? "yes" : "no"));
        if (data->ContainsKey(SIMULATED)) PersistedSimulatedAction::CreateTrigger(data);
        // Thrown after the step is noted and after the base call, so the failure comes as late in
        // the change as this record can place it.
        if (throwOnTrigger) throw std::runtime_error("trigger failed");
        return Trigger::Null();
    }
    bool throwOnTrigger = false;

  private:
    std::vector<std::string>* steps;
    Game* game;
};

// Sends one and the same action down each change path and compares the full list of steps, so a
// missing, extra or swapped step fails. Between cases the list and the save flag are reset where
// an earlier case has touched them.
TEST_F(GameTest, ChangePathStepsInOrder) {
    std::unique_ptr<Game> game = MakeGame(State());
    std::vector<std::string> steps;
    game->simulation = std::make_shared<Simulation>();
    // Writes into the same list as the action does, which is how the place of the recording
    // between process and confirm becomes visible.
    game->simulation->RecordAction = [&](const auto&) { steps.push_back("record"); };
    auto action = std::make_shared<StepRecord>(&steps, game.get());

    game->ModifyGameState(action);
    EXPECT_EQ(steps, (std::vector<std::string>{"process", "record", "confirm needsSave=false",
                                               "trigger simulated=no"}));
    EXPECT_TRUE(game->m_bNeedsLocalSave);

    // With a world object the trigger data carries it.
    steps.clear();
    game->m_bNeedsLocalSave = false;
    auto idle = std::make_shared<IdleState>();
    auto blueprint =
        WorldBlueprints::Make(EntityType::BUILDING, 7, WorldBlueprints::Machine({idle}), idle);
    // The object holds on to the blueprint's machine and idle start state; its id b1 and the type
    // BUILDING are what the action is expected to carry afterwards.
    Simulated object(*game->simulation, WorldBlueprints::Entity(blueprint, "b1"),
                     platform::Vector2(10, 10));
    game->ModifyGameStateSimulated(object, action);
    EXPECT_EQ(steps, (std::vector<std::string>{"process", "record", "confirm needsSave=false",
                                               "trigger simulated=yes"}));
    // The action was made with the null identity, so b1 must have come from the object passed with
    // the change.
    EXPECT_EQ(action->EntityId(), Identity("b1"));
    EXPECT_EQ(action->SimType(), "building");

    steps.clear();
    game->m_bNeedsLocalSave = false;
    // Record by itself confirms and raises the save flag, but neither processes the action, nor
    // records it in the simulation, nor creates a trigger.
    game->Record(action);
    EXPECT_EQ(steps, (std::vector<std::string>{"confirm needsSave=false"}));
    EXPECT_TRUE(game->m_bNeedsLocalSave);

    // The null callbacks of a friend's town do nothing.
    steps.clear();
    game->NULL_ModifyGameState(action);
    game->NULL_ModifyStateSimulated(object, action);
    // A null action is accepted and adds no step, while the same call with a real one confirms it.
    game->Record(nullptr);
    EXPECT_TRUE(steps.empty());

    // Free placement: processed and confirmed, no trigger.
    game->m_bNeedsLocalSave = false;
    DebugManager debug;
    // The list is still empty from the check above, so this case needs no clear before it.
    debug.debugPlaceObjects = true;
    game->simulation->SetDebugManager(&debug);
    game->ModifyGameState(action);
    EXPECT_EQ(steps, (std::vector<std::string>{"process", "record", "confirm needsSave=false"}));
    // Taken away again because the next case expects a trigger. The debug manager is also
    // destroyed before the game, which was declared earlier, and must not stay behind as a
    // dangling pointer.
    game->simulation->SetDebugManager(nullptr);

    // Action-file mode: recorded, not confirmed.
    steps.clear();
    game->m_bNeedsLocalSave = false;
    // This case stands last because nothing in the test switches the mode off again.
    StaticStateGuard::UseActionFile(true);
    game->ModifyGameState(action);
    EXPECT_EQ(steps, (std::vector<std::string>{"process", "record", "trigger simulated=no"}));
    // Without the confirmation the change does not ask for a local save, though the trigger was
    // still sent.
    EXPECT_FALSE(game->m_bNeedsLocalSave);
}

// The confirmation comes before the trigger, so an exception from the trigger reaches the caller
// but does not undo the change: its tag stays the last action and the save stays due.
TEST_F(GameTest, AThrowingTriggerLeavesTheConfirmation) {
    std::unique_ptr<Game> game = MakeGame(State());
    std::vector<std::string> steps;
    auto action = std::make_shared<StepRecord>(&steps, game.get());
    // The envelope gives the action its tag "5_x", which LastAction must return afterwards.
    action->AddEnvelope(5, "5_x");
    action->throwOnTrigger = true;
    EXPECT_THROW(game->ModifyGameState(action), std::runtime_error);
    EXPECT_EQ(game->LastAction(), Value("5_x"));
    EXPECT_TRUE(game->m_bNeedsLocalSave);
}

// An observer's exception is held back until the loop has ended, so one failing observer does not
// keep the later ones from being told; the caller still gets the exception.
TEST_F(GameTest, ObserversRunInOrderAndTheFirstFailureFollowsTheLoop) {
    std::unique_ptr<Game> game = MakeGame(State());
    std::vector<int> calls;
    game->sessionStateChangeObservers.push_back([&](Game&) {
        calls.push_back(1);
        throw InvalidOperationException("first");
    });
    game->sessionStateChangeObservers.push_back([&](Game&) { calls.push_back(2); });
    EXPECT_THROW(game->OnChangeSessionState(), InvalidOperationException);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // The guidance manager is marked dirty even though the call ended in an exception.
    EXPECT_TRUE(game->sessionActionManager->IsDirty());
}

TEST_F(GameTest, ReloadFlags) {
    std::unique_ptr<Game> game = MakeGame(State());
    game->RequestLoadFriendPark("park");
    // Asking for a friend's park raises its own flag and the pending one, but not the flag of an
    // ordinary reload; that one needs RequestReload.
    EXPECT_TRUE(game->ReloadToFriendPark() && game->PendingReload() && !game->RequiresReload());
    game->RequestReload();
    EXPECT_TRUE(game->RequiresReload());
    game->ClearReloadRequest();
    game->ClearLoadFriendPark();
    game->SetPendingReload(false);
    EXPECT_FALSE(game->RequiresReload() || game->ReloadToFriendPark() || game->PendingReload());
}

// Walks one game through the save rules in turn. The steps build on each other: the files, the
// staged time and the timer left by one save are the starting point of the next.
TEST_F(GameTest, SaveLocallyFollowsCanSaveAndTheTimestampRules) {
    std::unique_ptr<Game> game = MakeGame(State());
    EXPECT_EQ(game->SaveLocally(0, false, false, false), std::nullopt);
    // The message may arrive in the fixture's log or in the console log, and either will do.
    EXPECT_TRUE(log_.Contains(platform::LogLevel::Info, "Game Is Locked Cannot Save Locally") ||
                LogCapture::ConsoleLog().find("Game Is Locked Cannot Save Locally") !=
                    std::string::npos);
    EXPECT_EQ(ReadCache("game.json"), "<none>");

    game->CanSave = true;
    // Flag and timer are set to values a save must reset; otherwise the checks below could pass
    // without the save touching them.
    game->m_bNeedsLocalSave = true;
    game->m_fLocalSaveTimer = 12;
    std::optional<std::string> text = game->SaveLocally(0, false, false, false);
    ASSERT_TRUE(text);
    EXPECT_EQ(ReadCache("game.json"), *text);
    EXPECT_EQ(ReadCache("timestamp"), "<none>");  // timestamp 0 is never written
    EXPECT_FALSE(game->m_bNeedsLocalSave);
    EXPECT_EQ(game->m_fLocalSaveTimer, 0);

    game->SaveLocally(77, true, false, false);
    EXPECT_EQ(ReadCache("timestamp"), "<none>");  // skipSave
    game->SaveLocally(77, false, false, false);
    EXPECT_EQ(ReadCache("timestamp"), "77");
    player_->SetStagedTimestamp(90);
    // With the last argument set, the staged 90 is written instead of the passed 0. The stage then
    // goes back to -1, so the same time is not written again by a later save.
    game->SaveLocally(0, false, false, true);
    EXPECT_EQ(ReadCache("timestamp"), "90");
    EXPECT_EQ(player_->StagedTimestamp(), -1);

    // A change 10 s after a save is written once the timer reaches 30 s.
    game->m_bNeedsLocalSave = true;
    game->gameState->Set("marker", 1);
    // The save above left the timer at 0. 29.5 stays below the limit and writes nothing; adding
    // 0.5 makes exactly 30, as both numbers are exact in binary, and reaching the limit is enough.
    game->LocalSaveCheck(29.5f);
    EXPECT_EQ(ReadCache("game.json").find("marker"), std::string::npos);
    game->LocalSaveCheck(0.5f);
    EXPECT_NE(ReadCache("game.json").find("marker"), std::string::npos);
}

// The first half shows that a save from another thread waits for the running change, the second
// that a throwing change saves nothing and gives the lock back.
TEST_F(GameTest, LockedChangeBlocksASaveAndUnlocksOnThrow) {
    std::unique_ptr<Game> game = MakeGame(State());
    game->CanSave = true;
    std::promise<void> entered;
    std::atomic<bool> writerDone{false};
    // Declared outside the change on purpose. The destructor of a future from std::async waits for
    // its thread; inside the writer it would wait, with the lock held, for a save that needs that
    // lock.
    std::future<void> other;
    game->LockedGameStateChange([&](const DictPtr& state) {
        state->Set("edited", true);
        other = std::async(std::launch::async, [&] {
            game->SaveLocally(0, true, false, false);
            EXPECT_TRUE(writerDone.load());
        });
        // Gives the other thread time to reach the lock. If the save did not wait, it would return
        // during these 50 ms and find writerDone still false.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        writerDone = true;
    });
    other.get();
    EXPECT_NE(ReadCache("game.json").find("edited"), std::string::npos);

    // Removes the file of the first half, so that one found after the throw can only come from the
    // failed change.
    platform::FileSystem::DeleteFile(temp_.Join("cache/p1/game.json"));
    EXPECT_THROW(game->LockedGameStateChange(
                     [](const DictPtr&) { throw InvalidOperationException("writer failed"); }),
                 InvalidOperationException);
    EXPECT_EQ(ReadCache("game.json"), "<none>");    // nothing saved
    EXPECT_TRUE(game->GameStateLock().try_lock());  // released
    // The successful try_lock above took the lock, so it has to be given back before the game is
    // destroyed.
    game->GameStateLock().unlock();
}

TEST_F(GameTest, TheSavedQuestIdCountersReadTextOrNumber) {
    struct Case {
        const char* saved;  // the farm key's JSON, empty when absent
        uint32_t id;
        bool fails;
    };
    // An absent key gives the start value 400000, and text and number are both read. -1 lies below
    // the range of uint32_t and 4294967296, which is 2^32, one above it; both must throw and not
    // wrap round.
    for (const Case& c : std::vector<Case>{{"", 400000, false},
                                           {R"("400017")", 400017, false},
                                           {"400018", 400018, false},
                                           {"-1", 0, true},
                                           {"4294967296", 0, true},
                                           {R"("many")", 0, true}}) {
        SCOPED_TRACE(c.saved);
        DictPtr state = State();
        if (*c.saved)
            MVUtils::LoadDict(state, "farm")->Set("random_quest_id", Json::Parse(c.saved));
        std::unique_ptr<Game> game = MakeGame(state);
        // Set after the construction and to a value no case expects, so the id checked below must
        // come from this load and not from the case before.
        QuestDefinition::LastRandomQuestId = 1;
        if (c.fails) {
            EXPECT_THROW(game->LoadLastRandomQuestId(), Exception);
            continue;
        }
        game->LoadLastRandomQuestId();
        EXPECT_EQ(QuestDefinition::LastRandomQuestId, c.id);
    }
}

TEST_F(GameTest, QueriesOnTheSavedGame) {
    std::unique_ptr<Game> game = MakeGame(State());
    EXPECT_EQ(game->FirstPlayTime(), 0u);  // no buildings
    EXPECT_EQ(game->GetResidentPopulation(), 0);
    // The state is edited after the construction and the next query already sees it, so
    // FirstPlayTime reads the saved game at the call. A finish time of the wrong type gives 0 and
    // does not throw.
    game->gameState->Get("farm").AsDictionary()->Set(
        "buildings", Json::Parse(R"([{"build_finish_time":"x"}])").AsList());
    EXPECT_EQ(game->FirstPlayTime(), 0u);  // a wrong type
    game->gameState->Get("farm").AsDictionary()->Set(
        "buildings", Json::Parse(R"([{"build_finish_time":1234}])").AsList());
    EXPECT_EQ(game->FirstPlayTime(), 1234u);
}

TEST_F(GameTest, ApplyRewardStashesUnpositionedBuildingsAndUnlocks) {
    EntityManagerStateGuard registry;
    std::unique_ptr<Game> game = MakeGame(State());
    game->entities = std::make_shared<EntityManager>();
    game->entities->factory.Register(
        "building_7", std::make_shared<EntityCtor>(
                          WorldBlueprints::Make(EntityType::BUILDING, 7, nullptr, nullptr)));
    // A fresh manager, so the list compared at the end holds just what this reward unlocked.
    game->buildingUnlockManager = std::make_shared<BuildingUnlockManager>();
    // Two copies of building 7 take the labels h1 and h2 in order. There are no positions, so both
    // copies go to the inventory.
    RewardPtr reward = Reward::FromDict(
        Json::Parse(
            R"({"buildings":{"7":2},"building_labels":{"7":["h1","h2"]},"building_unlocks":[9,8]})")
            .AsDictionary());
    game->ApplyReward(reward, 5000, false);
    const auto& items = game->inventory->GetItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].entity->Id(), Identity("h1"));
    EXPECT_EQ(items[1].entity->Id(), Identity("h2"));
    // The time passed to ApplyReward, 5000, becomes both the completion and the activation time of
    // a stashed building.
    EXPECT_EQ(items[1].entity->GetDecorator<ErectableDecorator>()->ErectionCompleteTime(), 5000u);
    EXPECT_EQ(items[1].entity->GetDecorator<ActivatableDecorator>()->Activated(), 5000u);
    // The unlocks keep the reward's order, 9 before 8, and are not sorted.
    EXPECT_EQ(game->buildingUnlockManager->UnlockedBuildings(), (std::vector<int32_t>{9, 8}));
}

// Puts each building into the world as a bare object at its point and keeps it.
class PlainWorldObjects : public WorldObjectService {
  public:
    std::shared_ptr<Simulated> LoadBuilding(const std::shared_ptr<Entity>& building,
                                            Simulation& simulation,
                                            const platform::Vector2& position, bool flip,
                                            uint64_t utcNow) override {
        auto placed = std::make_shared<Simulated>(simulation, building, position);
        // The shared pointer keeps the object alive after the reward is applied, and the arguments
        // are stored beside it for the test to compare.
        loads.push_back({placed, flip, utcNow});
        return placed;
    }
    // The rewards used here hold just buildings, so the loaders for other kinds have nothing to
    // return.
    Simulated* LoadResident(const std::shared_ptr<Entity>&, const ResidentLoad&, Simulation&,
                            uint64_t) override {
        return nullptr;
    }
    std::shared_ptr<Simulated> LoadTreasure(const std::shared_ptr<Entity>&, Simulation&,
                                            const platform::Vector2&, uint64_t) override {
        return nullptr;
    }
    std::shared_ptr<Simulated> LoadWanderer(const std::shared_ptr<Entity>&, std::optional<uint64_t>,
                                            std::optional<bool>, Simulation&, uint64_t) override {
        return nullptr;
    }
    void ExtendAnnex(Simulated&, Simulation&) override {}
    void AdjustWorkerPosition(Simulated&, Simulation&) override {}

    struct Load {
        std::shared_ptr<Simulated> placed;
        bool flip;
        uint64_t utcNow;
    };
    std::vector<Load> loads;
};

// Keeps each point the camera is asked to pan to.
class RecordedPans : public BuildingLookService {
  public:
    const BillboardDelegate& CameraBillboard() const override { return billboard; }
    void EndConstructionLook(IDisplayController&) override {}
    void PanCameraTo(const platform::Vector2& worldPoint, float safeZone) override {
        pans.push_back({worldPoint, safeZone});
    }
    // A member, because CameraBillboard hands out a reference that must stay valid after the call.
    BillboardDelegate billboard;
    std::vector<std::pair<platform::Vector2, float>> pans;
};

// A reward building with a position is built there, recorded and shown; one without goes to the
// inventory as before.
TEST_F(GameTest, ApplyRewardPlacesPositionedBuildingsAndStashesTheRest) {
    EntityManagerStateGuard registry;
    auto clock = std::make_shared<FakeClock>();
    platform::Clock::SetSource(clock);
    // Puts the real clock source back on every way out, including the early return of a failed
    // ASSERT, so that later tests do not run on the fake clock.
    struct ClockReset {
        ~ClockReset() { platform::Clock::SetSource(nullptr); }
    } clockReset;
    std::unique_ptr<Game> game = MakeGame(State());
    game->entities = std::make_shared<EntityManager>();
    auto idle = std::make_shared<IdleState>();
    game->entities->factory.Register(
        "building_40", std::make_shared<EntityCtor>(WorldBlueprints::Make(
                           EntityType::BUILDING, 40, WorldBlueprints::Machine({idle}), idle,
                           {{"blueprint", "flowerbed"},
                            {"time.build", uint64_t{600}},
                            {"width", 4},
                            {"height", 2}})));
    game->entities->factory.Register(
        "building_7", std::make_shared<EntityCtor>(
                          WorldBlueprints::Make(EntityType::BUILDING, 7, nullptr, nullptr)));
    game->simulation = std::make_shared<Simulation>();
    std::vector<std::string> recorded;
    game->simulation->RecordAction = [&](const auto& action) {
        recorded.push_back(action->ToDict()->Get("type").AsString());
    };
    // The scoped service takes ownership; the plain pointer is kept to read the loads and is valid
    // while worldObjects holds the service. The camera double below follows the same pattern.
    auto* objects = new PlainWorldObjects();
    ScopedService<WorldObjectService> worldObjects(game->services.worldObjects,
                                                   std::unique_ptr<WorldObjectService>(objects));
    auto* looks = new RecordedPans();
    ScopedService<BuildingLookService> buildingLooks(game->services.buildingLooks,
                                                     std::unique_ptr<BuildingLookService>(looks));
    // Building 40 comes twice with a position and building 7 once without, so one reward takes
    // both roads.
    RewardPtr reward = Reward::FromDict(
        Json::Parse(R"({"buildings":{"40":2,"7":1},"building_positions":{"40":{"x":30,"y":50}},)"
                    R"("building_labels":{"40":["f1","f2"],"7":["h1"]}})")
            .AsDictionary());
    // Read before the reward is applied and compared for equality afterwards, which needs the fake
    // clock to stand still in between.
    const uint64_t now = MVUtils::EpochTime();

    game->ApplyReward(reward, 5000, false);

    // Both copies stand at the one point, not mirrored, loaded now, each recorded once.
    ASSERT_EQ(objects->loads.size(), 2u);
    for (const auto& load : objects->loads) {
        EXPECT_EQ(load.placed->Position(), platform::Vector2(30, 50));
        EXPECT_FALSE(load.flip);
        EXPECT_EQ(load.utcNow, now);
        // A placed building starts its construction now and needs the blueprint's 600 seconds; the
        // 5000 passed to ApplyReward does not apply to it.
        EXPECT_EQ(load.placed->GetEntity<ErectableDecorator>()->ErectionCompleteTime(), now + 600);
    }
    EXPECT_EQ(objects->loads[0].placed->Id(), Identity("f1"));
    EXPECT_EQ(objects->loads[1].placed->Id(), Identity("f2"));
    EXPECT_EQ(recorded, (std::vector<std::string>{"nb", "nb"}));
    // The recorded actions must also have reached the saved state: one entry per copy, in label
    // order, with the same point and finish time as the object in the world.
    const ListPtr saved =
        MVUtils::LoadList(MVUtils::LoadDict(game->gameState, "farm"), "buildings", ListKind::Any);
    ASSERT_EQ(saved->Count(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const DictPtr entry = saved->Get(i).AsDictionary();
        EXPECT_EQ(entry->Get("label").AsString(), i == 0 ? "f1" : "f2");
        EXPECT_EQ(MVUtils::LoadInt(entry, "did"), 40);
        EXPECT_EQ(MVUtils::LoadUint(entry, "extensions"), 32u);
        EXPECT_EQ(MVUtils::LoadInt(entry, "x"), 30);
        EXPECT_EQ(MVUtils::LoadInt(entry, "y"), 50);
        EXPECT_FALSE(entry->Get("flip").AsBool());
        EXPECT_EQ(MVUtils::LoadUlong(entry, "build_finish_time", 0), now + 600);
    }
    // The camera is asked to the object's centre each time.
    ASSERT_EQ(looks->pans.size(), 2u);
    EXPECT_EQ(looks->pans[0].first, objects->loads[0].placed->PositionCenter());
    EXPECT_FLOAT_EQ(looks->pans[0].second, 0.75f);
    // Only the building without a position is stashed, with the given complete time.
    const auto& items = game->inventory->GetItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].entity->Id(), Identity("h1"));
    EXPECT_EQ(items[0].entity->GetDecorator<ErectableDecorator>()->ErectionCompleteTime(), 5000u);
}

// Keeps each building that a reward put into the inventory.
class InventoryReports : public KXAnalytics {
  public:
    // Joins the arguments into one line, so a single comparison covers the name, the level and the
    // number of reports.
    void LogBuildingAddToInventory(const std::string& blueprintName, int32_t playerLevel) override {
        reports.push_back(blueprintName + " at level " + std::to_string(playerLevel));
    }
    std::vector<std::string> reports;
};

TEST_F(GameTest, ApplyRewardReportsStashedBuildingsOnlyWithAnalyticsOn) {
    EntityManagerStateGuard registry;
    std::unique_ptr<Game> game = MakeGame(State());
    game->entities = std::make_shared<EntityManager>();
    game->entities->factory.Register(
        "building_7", std::make_shared<EntityCtor>(WorldBlueprints::Make(
                          EntityType::BUILDING, 7, nullptr, nullptr, {{"blueprint", "house"}})));
    auto analytics = std::make_shared<InventoryReports>();
    game->analytics = analytics;
    // The label differs from call to call, so the two stashed buildings have different identities.
    auto reward = [](const char* label) {
        return Reward::FromDict(Json::Parse(std::string(R"({"buildings":{"7":1},)") +
                                            R"("building_labels":{"7":[")" + label + R"("]}})")
                                    .AsDictionary());
    };
    // The last argument switches the report off but not the reward: the building is stashed all
    // the same, which the count of 2 at the end confirms.
    game->ApplyReward(reward("h1"), 5000, false);
    EXPECT_TRUE(analytics->reports.empty());
    game->ApplyReward(reward("h2"), 5000, true);
    // The report carries the blueprint's name, "house", and not its key "building_7".
    EXPECT_EQ(analytics->reports, (std::vector<std::string>{"house at level 0"}));
    EXPECT_EQ(game->inventory->GetItems().size(), 2u);
}

}  // namespace
}  // namespace town::test
