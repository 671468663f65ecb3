// Treasure over the demo content's Buried chest (did 501: 30 s to uncover, 10 or 25 coins) on
// TestTown with the own-town spawner "time_to_spawn" (limit 2): the state table, loading,
// digging, rising, claiming and the friend-town claim, and the records "ts", "tu", "tc", "tt"
// with their replays, confirmations and readers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "economy/treasure/TreasureManager.h"
#include "economy/treasure/TreasureSpawner.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/RecordReader.h"
#include "gamestate/actions/TreasureCollectAction.h"
#include "gamestate/actions/TreasureCooldownAction.h"
#include "gamestate/actions/TreasureSpawnAction.h"
#include "gamestate/actions/TreasureUncoverAction.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LogSink.h"
#include "platform/services/ManualTimerScheduler.h"
#include "presentation/IDisplayController.h"
#include "support/LogCapture.h"
#include "support/NoRewardDrops.h"
#include "support/ScopedService.h"
#include "support/StartedTownTest.h"
#include "support/TallyingFriendClaims.h"
#include "support/TownScript.h"
#include "world/behaviours/SimulatedTreasure.h"
#include "world/behaviours/StateTableRows.h"
#include "world/behaviours/TreasureStateSetup.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/Command.h"
#include "world/simulation/entities/TreasureEntity.h"

namespace town::test {
namespace {

// Takes a chest from burial to collection and checks the world, the saved farm and the recorded
// actions against each other. The fixture builds a chest as entity and saved entry, sends it
// clicks, and moves the clock between world steps, because a chest changes state in a step and not
// when the clock moves. Two tests need no town: one reads the transition table, the other the rise
// formula. The town tests first follow live play, then build records by hand, where Apply acts on
// the running game and Confirm on the saved one. Changes to the shared chest blueprint are undone
// after each test.
constexpr int32_t kChest = 501;
// In seconds. It has to agree with the chest's "time.clear" in the content, because expected
// completion times are worked out as Now() plus this value.
constexpr uint64_t kClearTime = 30;
constexpr const char* kSpawner = "time_to_spawn";

class TreasureTest : public StartedTownTest {
  protected:
    void TearDown() override {
        // The blueprint comes from a static lookup and not from this fixture, so a changed value
        // could reach later tests. It is put back while the town is still up.
        RestoreInvariables();
        StartedTownTest::TearDown();
    }
    void Advance(double seconds) { script_->Town().Clock().Advance(seconds); }
    // World steps, each drawn as a frame draws it.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            // The step runs before the drawing, so a state entered in a step is drawn in that same
            // step. That is why a single tap already takes one frame off the rise.
            World().Simulate(script_->Town().TheSession());
            World().Animate();
        }
    }
    std::shared_ptr<TreasureSpawner> Spawner() {
        return TheGame().treasureManager->FindTreasureSpawner(kSpawner);
    }
    ListPtr SavedTreasure() { return MVUtils::GetOrCreateList(Farm(), "treasure", ListKind::Any); }
    // A chest of the spawner saved under the label and loaded; completion time as given.
    Simulated& Load(const char* label, std::optional<uint64_t> complete = std::nullopt) {
        // One label serves as the entity's identity and as the saved entry's label, which is what
        // ties a chest in the world to its entry in the save.
        const Identity id(label);
        EntityPtr entity = TheGame().entities->Create(EntityType::TREASURE, kChest, &id, true);
        const auto chest = entity->GetDecorator<TreasureEntity>();
        chest->SetTreasureTiming(Spawner());
        // Only the entity gets the completion time. The saved entry is left without that key, so
        // tests can see whether a dig or a confirmation writes it.
        if (complete) chest->SetClearCompleteTime(*complete);
        DictPtr entry = Dictionary::Create();
        entry->Set("did", kChest);
        entry->Set("label", label);
        entry->Set("treasure_spawner_name", kSpawner);
        SavedTreasure()->Add(entry);
        // The reference is good only until the chest is removed, so tests that claim a chest copy
        // its id first.
        return *Simulated::Treasure::Load(entity, World(), platform::Vector2(100, 100), Now());
    }
    static std::string StateOf(const Simulated& chest) {
        for (const auto& [name, state] : *EntityManager::TreasureActions)
            if (state.get() == chest.Action()) return name;
        return "<none>";
    }
    // Includes one world step, so a buried chest is already uncovering when this returns.
    void Tap(Simulated& chest) {
        World().Router().Send(
            std::make_shared<Command>(Command::TYPE::CLICKED, Identity::Null(), chest.Id()));
        Steps(1);
    }
    // Counts over everything the observer has seen, so an expected 1 also rules out a second
    // record.
    int Recorded(const std::string& type) {
        int count = 0;
        for (const std::string& seen : script_->Town().Observer().types) count += seen == type;
        return count;
    }
    int32_t Coins() { return TheGame().resourceManager->Query(ResourceManager::SOFT_CURRENCY); }
    std::string SavedPickups() { return Json::Write(Farm()->Get("drop_pickups")); }
    // Steps with the clock moved until the chest leaves "uncovering"; the seconds it took.
    int SecondsUntilClaiming(Simulated& chest, int limit) {
        // The state is checked before the clock moves, so 0 means the first step was enough. With
        // 30 s to go, the steps at s = 0 to 29 still find it uncovering and the one at s = 30 does
        // not, giving 30. If the limit runs out first, the result is -1.
        for (int s = 0; s <= limit; ++s) {
            Steps(1);
            if (StateOf(chest) != "uncovering") return s;
            Advance(1);
        }
        return -1;
    }
    // Sets the chest blueprint's invariable for the test; TearDown puts it back.
    void SetInvariable(const char* key, Value value) {
        auto print = EntityManager::GetBlueprint(EntityType::TREASURE, kChest, true);
        // The old value has to be read before the next line overwrites it. The change is to the
        // blueprint, not to one chest.
        restore_.emplace_back(key, print->Invariable().Item(key));
        print->Invariable().SetItem(key, std::move(value));
    }
    void RestoreInvariables() {
        auto print = EntityManager::GetBlueprint(EntityType::TREASURE, kChest, true);
        for (auto& [key, value] : restore_) print->Invariable().SetItem(key, value);
        // Emptied so that another call would have nothing left to put back.
        restore_.clear();
    }

    // Key and former value of each blueprint change, in the order the changes were made.
    std::vector<std::pair<std::string, Value>> restore_;
};

TEST(TreasureStateTableTest, FourStatesAndThreeTransitionsTheFriendTownSwapsTwoStates) {
    using T = Command::TYPE;
    using X = Simulated::Treasure;
    // The full set for both modes. Transitions() tries every command on every state, so an extra
    // transition fails the comparison just as a missing one does.
    const std::set<TransitionRow> rows = {{"buried", T::CLICKED, "uncovering"},
                                          {"uncovering", T::COMPLETE, "claiming"},
                                          {"claiming", T::CLICKED, "deleting"}};
    for (const bool friendMode : {false, true}) {
        SCOPED_TRACE(friendMode);
        StateActionTablePtr actions;
        StateActionMachinePtr machine;
        TreasureStateSetup::Generate(actions, machine, friendMode);
        // Compared as a list, so the order of the names counts and not just their presence.
        EXPECT_EQ(Names(*actions),
                  (std::vector<std::string>{"buried", "claiming", "uncovering", "deleting"}));
        EXPECT_EQ(Transitions(*actions, *machine), rows);
        // Both arms are converted to StateActionPtr so that the conditional has one type whatever
        // the classes of the two states are.
        EXPECT_EQ(actions->at("buried"),
                  friendMode ? StateActionPtr(X::Buried_Friend) : StateActionPtr(X::Buried));
        EXPECT_EQ(actions->at("claiming"),
                  friendMode ? StateActionPtr(X::Claiming_Friend) : StateActionPtr(X::Claiming));
    }
}

// The mask is the share of the uncover time still left, held between 0 and 1, and the offset is
// that share of half the height, downwards. With a height of 20, 15 s left of 30 give a mask of
// 0.5 and an offset of -0.5 * 10 = -5.
TEST(TreasureRiseTest, TheChestStartsSunkByHalfItsHeightAndRisesAsTheTimeRunsOut) {
    using U = Simulated::Treasure::UncoveringState;
    struct Case {
        float remaining;
        uint64_t clearTime;
        float mask;
        float offset;
    };
    const Case cases[] = {
        {30, 30, 1.0f, -10.0f}, {15, 30, 0.5f, -5.0f}, {0, 30, 0.0f, 0.0f},
        {45, 30, 1.0f, -10.0f},  // more left than the whole time: held at the start
        {-2, 30, 0.0f, 0.0f},    // overrun by the last frame
        {5, 0, 0.0f, 0.0f},      // no uncover time: no rise
    };
    for (const Case& c : cases) {
        const U::RiseFrame frame = U::RiseAt(c.remaining, c.clearTime, 20.0f);
        EXPECT_FLOAT_EQ(frame.mask, c.mask) << c.remaining << " of " << c.clearTime;
        EXPECT_FLOAT_EQ(frame.offset, c.offset) << c.remaining << " of " << c.clearTime;
    }
}

TEST_F(TreasureTest, ASavedChestLoadsIntoTheStateItsCompletionTimeCallsFor) {
    const uint64_t now = Now();
    struct Case {
        const char* label;
        std::optional<uint64_t> complete;
        const char* state;
    };
    // The "due_now" row fixes the boundary: a completion time equal to the present counts as over.
    const Case cases[] = {
        {"none", std::nullopt, "buried"},
        {"past", now - 10, "claiming"},
        {"due_now", now, "claiming"},
        {"running", now + 10, "uncovering"},
    };
    for (const Case& c : cases) {
        // The four chests stay in the world together under their own labels, which lets the last
        // check look up "running" again.
        Simulated& chest = Load(c.label, c.complete);
        EXPECT_EQ(StateOf(chest), c.state) << c.label;
        EXPECT_TRUE(chest.Visible()) << c.label;
        // A buried or uncovered chest answers a tap with a click.
        if (std::string(c.state) != "uncovering") {
            EXPECT_TRUE(chest.InteractionState().HasClickCommandFunctionality()) << c.label;
        }
    }
    // One still uncovering resumes with the time left.
    EXPECT_EQ(SecondsUntilClaiming(*World().FindSimulated(Identity("running")), 20), 10);
}

TEST_F(TreasureTest, ATapStartsTheDigRecordsItAndTheChestIsClaimableAfterTheUncoverTime) {
    Simulated& chest = Load("t1");
    Tap(chest);
    ASSERT_EQ(StateOf(chest), "uncovering");
    EXPECT_EQ(Recorded("TreasureUncoverAction"), 1);
    // The clock has not moved on since the tap, so this is the moment of the dig plus 30 s.
    const uint64_t complete = Now() + kClearTime;
    EXPECT_EQ(chest.GetEntity<TreasureEntity>()->ClearCompleteTime(), complete);
    // The time has to reach the saved entry too, because a chest loaded without one comes back
    // buried.
    EXPECT_EQ(MVUtils::LoadUlong(SavedTreasure()->Get(0).AsDictionary(), "clear_complete_time", 0),
              complete);
    // The rise has been drawn for one frame of 0.1 s.
    EXPECT_NEAR(chest.GetEntity<TreasureEntity>()->RaisingTimeRemaining(), kClearTime - 0.1, 1e-4);
    EXPECT_EQ(SecondsUntilClaiming(chest, 40), static_cast<int>(kClearTime));
    EXPECT_EQ(StateOf(chest), "claiming");
    // Exactly zero and not merely close to it: a claimable chest has to be drawn fully risen.
    EXPECT_FLOAT_EQ(chest.GetEntity<TreasureEntity>()->RaisingTimeRemaining(), 0.0f);
}

TEST_F(TreasureTest, HalfwayThroughUncoveringTheChestIsHalfMaskedAndDrawnAQuarterOfItsHeightDown) {
    Simulated& chest = Load("t1");
    Tap(chest);
    // Set by hand to 15 s instead of being reached by steps, so the share left is exactly one
    // half.
    chest.GetEntity<TreasureEntity>()->SetRaisingTimeRemaining(kClearTime / 2.0f);
    const auto& display = chest.DisplayController();
    ASSERT_NE(display, nullptr);
    const platform::Vector3 offset = Simulated::Treasure::Uncovering->Animate(World(), chest);
    // Half of the time left means half of the starting depth, and the chest starts half its height
    // down: 0.5 * 0.5 = 0.25.
    const platform::Vector3 expected = display->Up() * (-0.25f * chest.Height());
    EXPECT_NEAR(offset.x, expected.x, 1e-4);
    EXPECT_NEAR(offset.y, expected.y, 1e-4);
    EXPECT_NEAR(offset.z, expected.z, 1e-4);
    // Guards the three checks above, which would hold for any rise if the height were zero.
    EXPECT_NE(chest.Height(), 0.0f);
    // The mask stands halfway up the chest's frame (the shader reads texture heights).
    ASSERT_NE(display->Transform(), nullptr);
    const platform::SceneObject& sprite = *display->Transform()->sceneObject();
    const auto renderer = sprite.GetComponentInChildren<platform::MeshRenderer>();
    const auto filter = sprite.GetComponentInChildren<platform::MeshFilter>();
    ASSERT_TRUE(renderer && renderer->material() && filter && filter->sharedMesh());
    const std::vector<platform::Vector2>& uv = filter->sharedMesh()->uv();
    ASSERT_GE(uv.size(), 2u);
    // If both heights were equal, their midpoint would be the same as either end and the mask
    // check would prove nothing.
    ASSERT_NE(uv[0].y, uv[1].y);
    // The mask is given in texture coordinates, not as a share from 0 to 1. Heights of 0.2 and
    // 0.6, for instance, would put the halfway mask at 0.4.
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Mask"), (uv[0].y + uv[1].y) / 2);
}

TEST_F(TreasureTest, ClaimingDropsTheRewardRecordsItAndTheChestLeavesWorldAndSave) {
    Simulated& chest = Load("t1", Now() - 1);
    // A second chest shows that the claim takes out the entry with its own label and does not
    // empty the list. It also leaves the spawner with one chest against its limit of 2.
    Load("t2");
    const Identity id = chest.Id();
    Tap(chest);
    // The tap has already run one step; this second one sees the chest out of the world.
    Steps(1);
    EXPECT_EQ(World().FindSimulated(id), nullptr);
    EXPECT_EQ(Recorded("TreasureCollectAction"), 1);
    ASSERT_EQ(SavedTreasure()->Count(), 1u);
    EXPECT_EQ(SavedTreasure()->Get(0).AsDictionary()->Get("label").AsString(), "t2");
    // The saved pickup of a chest's reward carries this name, although the action recorded for the
    // claim is TreasureCollectAction.
    EXPECT_NE(SavedPickups().find("TreasureSpawnAction"), std::string::npos);
    // The spawner was told: with one chest left it has a next time, saved by "tt".
    ASSERT_TRUE(Spawner()->TimeToTreasure().has_value());
    // The saved time has to match the spawner's own, or a reloaded game would wait for a different
    // moment.
    EXPECT_EQ(MVUtils::TryLoadNullableUlong(MVUtils::LoadDict(Farm(), "treasure_state"), kSpawner),
              Spawner()->TimeToTreasure());
}

TEST_F(TreasureTest, AQuickClearChestIsClaimedWithoutASecondTap) {
    SetInvariable("quick_clear", Value(true));
    Simulated& chest = Load("t1");
    const Identity id = chest.Id();
    // The only click in this test. Once the clock has moved on by the uncover time, the three
    // steps have to carry the chest through claiming and out of the world by themselves.
    Tap(chest);
    Advance(kClearTime);
    Steps(3);
    EXPECT_EQ(World().FindSimulated(id), nullptr);
    EXPECT_EQ(Recorded("TreasureCollectAction"), 1);
}

TEST_F(TreasureTest, AChestWithoutUncoverTimeIsClaimableAtTheNextStep) {
    // With no wait the completion time is the moment of the dig itself, which already counts as
    // over when the next step looks at it.
    SetInvariable("time.clear", Value(uint64_t{0}));
    Simulated& chest = Load("t1");
    Tap(chest);
    Steps(1);
    EXPECT_EQ(StateOf(chest), "claiming");
}

// A roll that gives nothing still takes the chest off the spawner and out of the saved game, so
// it does not come back on reload.
TEST_F(TreasureTest, AClaimWithoutARewardStillRecordsAnEmptyCollection) {
    // An empty value in place of the reward definition makes the roll come out with nothing.
    SetInvariable("clearing_reward", Value());
    Simulated& chest = Load("t1", Now() - 1);
    const Identity id = chest.Id();
    const int32_t coins = Coins();
    Tap(chest);
    Steps(1);
    EXPECT_EQ(World().FindSimulated(id), nullptr);
    EXPECT_EQ(Recorded("TreasureCollectAction"), 1);
    EXPECT_EQ(SavedTreasure()->Count(), 0u);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(SavedPickups().find("TreasureSpawnAction"), std::string::npos);
    // No coins and no pickup, yet the spawner has its next time: the empty claim still went all
    // the way to the spawner.
    EXPECT_TRUE(Spawner()->TimeToTreasure().has_value());
}

TEST_F(TreasureTest, MissingDropsAreLoggedAndTheClaimStopsBeforeSpawnerAndRecord) {
    // A drop service without results is a different case from a roll without a reward. There an
    // empty collection is recorded, here none is.
    ScopedService<RewardDropService> noDrops(TheGame().services.rewardDrops,
                                             std::make_unique<NoRewardDrops>());
    Simulated& chest = Load("t1", Now() - 1);
    const Identity id = chest.Id();
    Tap(chest);
    Steps(1);
    EXPECT_TRUE(log_->Contains(platform::LogLevel::Error,
                               "Treasure.ClaimingState.SpawnDrops - dropResults is null"));
    // The chest still leaves the world, even though the claim stopped early.
    EXPECT_EQ(World().FindSimulated(id), nullptr);
    EXPECT_EQ(Recorded("TreasureCollectAction"), 0);
}

TEST_F(TreasureTest, InAFriendsTownTheDigIsNotRecordedAndTheClaimIsTallied) {
    int tallied = 0;
    ScopedService<TreasureService> tally(
        TheGame().services.treasure,
        std::make_unique<TallyingFriendClaims>([&tallied](const RewardPtr&) { ++tallied; }));
    Simulated& chest = Load("t1");
    // The friend states are called directly because the started town is the player's own. No click
    // or step is involved, so whatever is recorded or tallied comes from Leave itself.
    Simulated::Treasure::Buried_Friend->Leave(World(), chest);
    Simulated::Treasure::Claiming_Friend->Leave(World(), chest);
    EXPECT_EQ(Recorded("TreasureUncoverAction"), 0);
    EXPECT_EQ(Recorded("TreasureCollectAction"), 0);
    // Two states were left, but only one tally may come of it.
    EXPECT_EQ(tallied, 1);
    // The player's own save must not take on a completion time from a dig in a friend's town.
    EXPECT_FALSE(SavedTreasure()->Get(0).AsDictionary()->ContainsKey("clear_complete_time"));
}

// With nothing rolled the friend-town claim goes the home way: no drop failure, and tallied.
TEST_F(TreasureTest, AFriendsClaimWithoutARewardIsStillTallied) {
    SetInvariable("clearing_reward", Value());
    int tallied = 0;
    ScopedService<TreasureService> tally(
        TheGame().services.treasure,
        std::make_unique<TallyingFriendClaims>([&tallied](const RewardPtr& reward) {
            ASSERT_NE(reward, nullptr);
            // The service is handed an empty reward and not a null one, so it can read the amounts
            // without a special case.
            EXPECT_TRUE(reward->ResourceAmounts()->empty());
            ++tallied;
        }));
    Simulated& chest = Load("t1", Now() - 1);
    Simulated::Treasure::Claiming_Friend->Leave(World(), chest);
    EXPECT_EQ(tallied, 1);
    EXPECT_FALSE(log_->Contains(platform::LogLevel::Error,
                                "RewardManager.GenerateRewardDrops - reward is null"));
    EXPECT_FALSE(log_->Contains(platform::LogLevel::Error,
                                "Treasure.ClaimingStateFriend.SpawnDrops - dropResults is null"));
}

// --- The records ------------------------------------------------------------------------------

TEST_F(TreasureTest, APlacementConfirmsItsChestAndTheSpawnersTimeOnlyWhereTheStateExists) {
    for (const bool withState : {false, true}) {
        SCOPED_TRACE(withState);
        // Both keys are removed in each round, because the chest confirmed in the first round
        // would otherwise appear in the exact text compared in the second.
        Farm()->Remove("treasure_state");
        Farm()->Remove("treasure");
        if (withState) Farm()->Set("treasure_state", Dictionary::Create());
        TreasureSpawnAction record(Identity("t1"), kChest, 128, platform::Vector2(3, 4), kSpawner,
                                   std::nullopt);
        // In these tests a record gets its envelope before Confirm, whereas Apply is also called
        // without one.
        record.AddEnvelope(Now(), std::nullopt);
        record.Confirm(TheGame().gameState);
        EXPECT_EQ(Json::Write(SavedTreasure()),
                  R"([{"did":501,"extensions":128,"label":"t1","x":3.0,"y":4.0,)"
                  R"("treasure_spawner_name":"time_to_spawn"}])");
        EXPECT_EQ(Farm()->ContainsKey("treasure_state"), withState);
        if (withState) {
            // Having no next time is stored as an explicit null under the spawner's name, not as a
            // missing key.
            EXPECT_EQ(Json::Write(Farm()->Get("treasure_state")), R"({"time_to_spawn":null})");
        }
    }
}

TEST_F(TreasureTest, AReplayedPlacementBuriesTheChestAndTellsItsSpawner) {
    TreasureSpawnAction record(Identity("t1"), kChest, 128, platform::Vector2(100, 100), kSpawner,
                               Now() + 500);
    record.Apply(TheGame(), Now());
    Simulated* chest = World().FindSimulated(Identity("t1"));
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(StateOf(*chest), "buried");
    // Compares pointers: the chest has to hold the manager's own spawner, not an equal copy.
    EXPECT_EQ(chest->GetEntity<TreasureEntity>()->TreasureTiming(), Spawner());
    EXPECT_TRUE(Spawner()->TimeToTreasure().has_value()) << "below its limit it waits again";
}

TEST_F(TreasureTest, AReplayedDigResumesFromTheRecordedTimeAndConfirmsTheMatchingChest) {
    Simulated& chest = Load("t1");
    Load("t2");
    // Ten seconds, not the usual 30, so that the wait measured below shows the replay keeping the
    // recorded time and not starting a new dig.
    TreasureUncoverAction record(chest.Id(), Now() + 10);
    record.AddEnvelope(Now(), std::nullopt);
    record.Apply(TheGame(), Now());
    EXPECT_EQ(StateOf(chest), "uncovering");
    EXPECT_EQ(SecondsUntilClaiming(chest, 40), 10);
    record.Confirm(TheGame().gameState);
    EXPECT_TRUE(SavedTreasure()->Get(0).AsDictionary()->ContainsKey("clear_complete_time"));
    // The neighbouring entry stays as it was, so the confirmation goes by label and not by
    // position.
    EXPECT_FALSE(SavedTreasure()->Get(1).AsDictionary()->ContainsKey("clear_complete_time"));

    // A chest neither in the world nor saved: only the envelope's part.
    const std::string before = Json::Write(SavedTreasure());
    TreasureUncoverAction missing(Identity("gone"), Now() + 10);
    missing.AddEnvelope(Now(), std::nullopt);
    missing.Apply(TheGame(), Now());
    missing.Confirm(TheGame().gameState);
    // An unknown label is passed over without an exception, and no entry is made for it.
    EXPECT_EQ(Json::Write(SavedTreasure()), before);
}

TEST_F(TreasureTest, AReplayedDigWhoseTimeHasPassedIsClaimableAtTheNextStep) {
    Simulated& chest = Load("t1");
    // The time left would come to -100 s. It is held at zero, and the chest still enters
    // "uncovering" first and moves on with the next step.
    TreasureUncoverAction(chest.Id(), Now() - 100).Apply(TheGame(), Now());
    ASSERT_EQ(StateOf(chest), "uncovering");
    EXPECT_FLOAT_EQ(chest.GetEntity<TreasureEntity>()->RaisingTimeRemaining(), 0.0f);
    Steps(1);
    EXPECT_EQ(StateOf(chest), "claiming");
}

TEST_F(TreasureTest, AReplayedCollectionRemovesTheChestPaysOnceAndItsConfirmationSaves) {
    Simulated& chest = Load("t1", Now() - 1);
    Load("t2");
    const Identity id = chest.Id();
    // Resource "3" is the one Coins() reads, so this reward is worth 10 coins.
    RewardPtr reward = Reward::FromObject(Json::Parse(R"({"resources":{"3":10}})"));
    auto record = std::make_shared<TreasureCollectAction>(id, reward, kSpawner, Now() + 99);
    // Takes the chest itself, so it has to come before Apply, which removes the chest from the
    // world.
    record->AddDropData(chest, Identity("drop1"));
    record->AddEnvelope(Now(), std::nullopt);
    const int32_t coins = Coins();
    record->Apply(TheGame(), Now());
    EXPECT_EQ(World().FindSimulated(id), nullptr);
    EXPECT_EQ(Coins(), coins + 10);
    // Replaying the same record again must not pay again: the balance stays at coins + 10, not
    // coins + 20.
    record->Apply(TheGame(), Now());
    EXPECT_EQ(Coins(), coins + 10);

    // Put in place first, so that the confirmation has a state in which to store the next time.
    Farm()->Set("treasure_state", Dictionary::Create());
    const std::string earnedBefore = Json::Write(Farm()->Get("resources"));
    record->Confirm(TheGame().gameState);
    ASSERT_EQ(SavedTreasure()->Count(), 1u);
    EXPECT_EQ(SavedTreasure()->Get(0).AsDictionary()->Get("label").AsString(), "t2");
    // The saved resources are raised by Confirm, separately from the live balance that Apply has
    // already paid into.
    EXPECT_NE(Json::Write(Farm()->Get("resources")), earnedBefore);
    const ListPtr pickups = MVUtils::LoadList(Farm(), "drop_pickups", ListKind::Any);
    ASSERT_EQ(pickups->Count(), 1u);
    EXPECT_NE(Json::Write(pickups->Get(0)).find("TreasureSpawnAction"), std::string::npos);
    EXPECT_EQ(MVUtils::TryLoadNullableUlong(MVUtils::LoadDict(Farm(), "treasure_state"), kSpawner),
              Now() + 99);
}

TEST_F(TreasureTest, ACooldownMakesTheTreasureStateAndResetsItsSpawner) {
    // Unlike a placement, which leaves a missing state missing, the cooldown has to create it.
    Farm()->Remove("treasure_state");
    TreasureCooldownAction record(Now() + 600, kSpawner);
    record.AddEnvelope(Now(), std::nullopt);
    record.Apply(TheGame(), Now());
    EXPECT_EQ(Spawner()->TimeToTreasure(), Now() + 600);
    EXPECT_TRUE(Spawner()->TimerArmed());
    // The timer counts in milliseconds: 600 s * 1000 = 600000.
    EXPECT_DOUBLE_EQ(Spawner()->TimerInterval(), 600000.0);
    record.Confirm(TheGame().gameState);
    EXPECT_EQ(Json::Write(Farm()->Get("treasure_state")),
              "{\"time_to_spawn\":" + std::to_string(Now() + 600) + "}");

    // A spawner the content no longer has.
    TreasureCooldownAction unknown(Now() + 600, "retired");
    // An unknown name ends in a warning and not in an exception, so one outdated record does not
    // stop a replay.
    unknown.Apply(TheGame(), Now());
    EXPECT_TRUE(log_->Contains(platform::LogLevel::Warning,
                               "TreasureCooldownAction: no treasure spawner retired"));
}

TEST_F(TreasureTest, TheRecordsReadBackWhatTheyWriteAndOldOnesGetTheDefaultSpawner) {
    Simulated& chest = Load("t1");
    auto collect = std::make_shared<TreasureCollectAction>(
        chest.Id(), Reward::FromObject(Json::Parse(R"({"resources":{"3":10}})")), "other",
        std::nullopt);
    collect->AddDropData(chest, Identity("drop1"));
    // The name "other" is deliberately not the default spawner, so a reader that ignored the
    // written name would show up as a difference.
    const std::shared_ptr<PersistedActionBuffer::PersistedAction> records[] = {
        std::make_shared<TreasureSpawnAction>(chest, "other", 1234),
        std::make_shared<TreasureUncoverAction>(chest.Id(), 1234),
        collect,
        std::make_shared<TreasureCooldownAction>(1234, "other"),
    };
    for (const auto& record : records) {
        // Added before writing, so the envelope's fields take part in the comparison as well.
        record->AddEnvelope(1000, std::nullopt);
        const DictPtr written = record->ToDict();
        SCOPED_TRACE(Json::Write(written));
        const auto read = PersistedActionBuffer::PersistedAction::FromDict(written);
        ASSERT_NE(read, nullptr);
        // Written, read and written again: equal text means that reading lost nothing that is
        // stored.
        EXPECT_EQ(Json::Write(read->ToDict()), Json::Write(written));
    }

    // Old records without the spawner's name belong to "time_to_spawn" with no next time.
    const auto spawn = TreasureSpawnAction::FromDict(
        Json::Parse(R"({"type":"ts","target":"t1","extensions":128,"did":501,"x":1,"y":2})")
            .AsDictionary());
    EXPECT_EQ(spawn->PersistName(), kSpawner);
    EXPECT_EQ(spawn->NextTreasureTime(), std::nullopt);
    const auto old = TreasureCollectAction::FromDict(
        Json::Parse(R"({"type":"tc","target":"t1","reward":{},"entityId":"t1",)"
                    R"("definitionId":501,"simType":"treasure"})")
            .AsDictionary());
    EXPECT_EQ(old->PersistName(), kSpawner);
    EXPECT_EQ(TreasureCooldownAction::FromDict(Json::Parse(R"({"time":5})").AsDictionary())
                  ->PersistName(),
              kSpawner);
    const auto nullTime = TreasureSpawnAction::FromDict(
        Json::Parse(R"({"target":"t1","extensions":128,"did":501,"x":1,"y":2,)"
                    R"("persist_name":"other","next_treasure_time":null})")
            .AsDictionary());
    // An explicit null reads the same as a missing key.
    EXPECT_EQ(nullTime->NextTreasureTime(), std::nullopt);

    // A required key missing cannot be read.
    for (const char* text :
         {R"({"target":"t1","extensions":128,"did":501,"x":1})", R"({"target":"t1"})"}) {
        // The first text lacks nothing but "y", so a single missing coordinate is enough to refuse
        // the record.
        EXPECT_THROW(TreasureSpawnAction::FromDict(Json::Parse(text).AsDictionary()), Exception)
            << text;
    }
    EXPECT_THROW(TreasureUncoverAction::FromDict(Json::Parse(R"({"target":"t1"})").AsDictionary()),
                 Exception);
    // The time has no default, while the spawner's name does, as the record with only a time
    // showed above.
    EXPECT_THROW(TreasureCooldownAction::FromDict(Json::Parse("{}").AsDictionary()), Exception);
    EXPECT_THROW(TreasureCollectAction::FromDict(Json::Parse(R"({"target":"t1"})").AsDictionary()),
                 Exception);
}

}  // namespace
}  // namespace town::test
