// Placing, priming, erecting and rushing a building, and its worker's commands on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/actions/RushBuildAction.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Shader.h"
#include "presentation/BasicSprite.h"
#include "presentation/PresentationBuildingLooks.h"
#include "session/modes/BaseControlBinding.h"
#include "support/RecordingNotifications.h"
#include "world/behaviours/BehaviourFixture.h"
#include "world/behaviours/BuildingConstructionStates.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/commands/EmployCommand.h"
#include "world/simulation/commands/RushCommand.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ErectableDecorator.h"

namespace town::test {
namespace {

using platform::Vector2;

// A button as the play modes would make it, with what it was given.
struct RecordedControl : BaseControlBinding {
    // Inside the initialiser list the names in parentheses mean the parameters, not the fields
    // they share names with, so the moves empty the arguments and fill the members.
    RecordedControl(std::string kind, bool enabled, std::string error, bool withWorld)
        : kind(std::move(kind)), enabled(enabled), error(std::move(error)), withWorld(withWorld) {}
    std::string kind;
    bool enabled;
    std::string error;
    // Set for a rotate button that got a non-null world; the other kinds are made with false.
    bool withWorld;
};

// Replaces the hooks through which the world asks for buttons, records and notifications with ones
// that write down what they were given, so tests can check the arguments without the real game
// behind them. GoogleTest builds a fresh fixture for each test, so the lists start empty every
// time.
class BuildingConstructionTest : public BehaviourFixture {
  protected:
    void SetUp() override {
        // The base set-up goes first so that the hooks assigned below have the last word.
        BehaviourFixture::SetUp();
        auto make = [](const char* kind, bool enabled, std::string error, bool world) {
            return std::make_shared<RecordedControl>(kind, enabled, std::move(error), world);
        };
        // The lambdas hold their own copy of make, because the local one is gone when SetUp
        // returns while the hooks are called later.
        selection->stash = [make](Simulated&, bool on, std::string e) {
            return make("stash", on, e, false);
        };
        selection->sell = [make](Simulated&, bool on, std::string e) {
            return make("sell", on, e, false);
        };
        // Accept and reject receive no arguments, so their enabled flag and empty error are fixed
        // here and say nothing about the state that asked for them.
        selection->accept = [make] { return make("accept", true, "", false); };
        selection->rotate = [make](Simulated&, bool on, Simulation* world) {
            return make("rotate", on, "", world != nullptr);
        };
        selection->reject = [make] { return make("reject", true, "", false); };
        // Returning nullptr means no action object comes out of this hook; the building's identity
        // is all that is kept.
        records->newBuilding = [this](Simulated& building, const CostPtr&) {
            placed.push_back(building.Id());
            return nullptr;
        };
        // Cost and ready time are pushed together, so the same index in both lists belongs to the
        // same rush.
        records->rushBuild = [this](Simulated&, const CostPtr& cost, uint64_t readyTime) {
            rushCosts.push_back(cost->ToDict());
            rushReadyTimes.push_back(readyTime);
            return nullptr;
        };
        game_.services.notifications = std::make_unique<RecordingNotifications>(
            [this](const std::string& label) { cancelled.push_back(label); });
    }

    // Copies the buttons of the current state into a plain list, in the order they are shown. A
    // state with no control set gives an empty list. The cast relies on every button coming from
    // the factories set in SetUp, since its result is dereferenced directly.
    static std::vector<RecordedControl> Controls(const Simulated& simulated) {
        std::vector<RecordedControl> shown;
        if (ControlSetPtr set = simulated.InteractionState().Controls())
            for (const auto& control : *set)
                shown.push_back(*std::dynamic_pointer_cast<RecordedControl>(control));
        return shown;
    }
    // The commands queued for the worker so far, by type, once delivered.
    static std::vector<Command::TYPE> Types(const std::deque<CommandPtr>& commands) {
        std::vector<Command::TYPE> types;
        for (const CommandPtr& c : commands) types.push_back(c->Type());
        return types;
    }
    // Only sends the command: the building takes it during a following Step. The worker is passed
    // as an identity, so a test that doesn't look at the worker need not add one to the world.
    void Employ(Simulated& building, const Identity& worker) {
        world_->Router().Send(EmployCommand::Create(Identity::Null(), building.Id(), worker));
    }
    std::shared_ptr<ErectableDecorator> Erectable(Simulated& s) {
        return s.GetEntity<ErectableDecorator>();
    }

    std::vector<Identity> placed;
    std::vector<DictPtr> rushCosts;
    std::vector<uint64_t> rushReadyTimes;
    // Labels of the notifications that were called off, in order.
    std::vector<std::string> cancelled;
};

// Both states show the same five buttons in the same order: stash, sell, accept, rotate, reject.
// What differs is the error text on the first two and whether rotate gets a world.
TEST_F(BuildingConstructionTest, PlacingAndErectingShowTheirControls) {
    struct Case {
        bool locked;
        const char* stashError;
        const char* sellError;
    };
    // Stash and sell are disabled in both cases; the lock decides only whether they carry an error
    // text.
    for (const Case& c :
         {Case{true, "!!CANNOT_STOW_PLACEMENT", "!!CANNOT_SELL_PLACEMENT"}, Case{false, "", ""}}) {
        SCOPED_TRACE(c.locked);
        // The flag is copied into the lambda because the hook outlives the loop variable. After
        // the loop the unlocked version stays installed, so the erecting texts checked further
        // down do not depend on the lock.
        features->check = [locked = c.locked](std::string_view feature) {
            return locked && feature == "move_reject_lock";
        };
        // Each pass uses its own name, as the building of the first pass is still in the world
        // during the second.
        Simulated& building = Site(c.locked ? "locked" : "open", 60);
        const std::vector<RecordedControl> shown = Controls(building);
        // A fatal check, since the lines after it index up to 4.
        ASSERT_EQ(shown.size(), 5u);
        EXPECT_EQ(shown[0].kind, "stash");
        EXPECT_FALSE(shown[0].enabled);
        EXPECT_EQ(shown[0].error, c.stashError);
        EXPECT_EQ(shown[1].kind, "sell");
        EXPECT_FALSE(shown[1].enabled);
        EXPECT_EQ(shown[1].error, c.sellError);
        EXPECT_EQ(shown[2].kind, "accept");
        EXPECT_EQ(shown[3].kind, "rotate");
        EXPECT_TRUE(shown[3].enabled);
        EXPECT_FALSE(shown[3].withWorld);
        EXPECT_EQ(shown[4].kind, "reject");
        const InteractionState& interaction = building.InteractionState();
        EXPECT_TRUE(interaction.IsEditable() && interaction.IsGrabbable() &&
                    interaction.IsSelectable());
        EXPECT_FALSE(interaction.HasClickCommandFunctionality());
    }

    // Erecting: the construction texts, and the rotate button is given the world.
    Simulated& building = Site("site", 60);
    Employ(building, Identity("worker"));
    // The first step takes EMPLOY and leads to "prime_erecting", the second goes on to "erecting".
    Step(2);
    ASSERT_EQ(BuildingState(building), "erecting");
    const std::vector<RecordedControl> shown = Controls(building);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].error, "!!CANNOT_STOW_CONSTRUCTING");
    EXPECT_EQ(shown[1].error, "!!CANNOT_SELL_CONSTRUCTING");
    EXPECT_TRUE(shown[3].withWorld);
    EXPECT_TRUE(building.UseFootprintIntersection());
}

// With an erection time of 0 the completion time is kNow + 0, and the building keeps no worker,
// time bar or rush offer. The placement is still recorded once.
TEST_F(BuildingConstructionTest, ABuildingWithoutConstructionIsInactiveTwoStepsAfterItsEmploy) {
    Simulated& building = Site("kiosk", 0);
    Simulated& worker = Add(workerPrint, "worker");
    Employ(building, worker.Id());
    Step();  // EMPLOY taken: "placing" -> "prime_erecting"
    EXPECT_EQ(BuildingState(building), "prime_erecting");
    EXPECT_FALSE(building.Variable().ContainsKey(Simulated::Building::WORKER));
    EXPECT_EQ(Erectable(building)->ErectionCompleteTime(), kNow);
    EXPECT_FALSE(building.timebarMixinArgs.hasTimebar);
    EXPECT_EQ(building.rushParameters, nullptr);
    EXPECT_EQ(placed, std::vector<Identity>{building.Id()});
    Step(2);
    EXPECT_EQ(BuildingState(building), "inactive");
    // No MOVE reached the worker.
    EXPECT_EQ(WorkerState(worker), "idle");
}

TEST_F(BuildingConstructionTest, ErectionRunsItsTimeAndSendsTheWorkerBack) {
    Simulated& building = Site("house", 60, Vector2(100, 100));
    // The worker starts away from the site at (100, 100), so it has a distance to walk when MOVE
    // arrives.
    Simulated& worker = Add(workerPrint, "worker", Vector2(20, 20));
    Employ(building, worker.Id());
    Step();
    EXPECT_EQ(Simulated::Building::Employee(building), worker.Id());
    EXPECT_EQ(Erectable(building)->ErectionCompleteTime(), kNow + 60);
    EXPECT_EQ(building.GetEntity<BuildingEntity>()->Slots(), -1);
    EXPECT_TRUE(building.timebarMixinArgs.hasTimebar);
    // The bar's end is an absolute time while its total is a duration: kNow + 60 against 60.
    EXPECT_EQ(building.timebarMixinArgs.completeTime, kNow + 60);
    EXPECT_EQ(building.timebarMixinArgs.totalTime, 60u);
    ASSERT_NE(building.rushParameters, nullptr);
    // Half-way the rush costs half, each amount rounded up.
    EXPECT_EQ(building.rushParameters->cost(kNow + 30)->ToDict()->Get("2").AsInt32(), 5);
    EXPECT_EQ(building.rushParameters->did, building.Entity()->DefinitionId());

    Step();  // MOVE reaches the worker, COMPLETE the building
    EXPECT_EQ(BuildingState(building), "erecting");
    EXPECT_EQ(WorkerState(worker), "moving");
    // Stepping does not move the clock, so after two steps the full 60 seconds are still left.
    EXPECT_DOUBLE_EQ(Erectable(building)->RaisingTimeRemaining(), 60.0);
    EXPECT_NE(building.TheScaffolding() == nullptr && building.TheFence() == nullptr, false);

    // Brings the clock exactly to the completion time, kNow + 60; reaching it is enough for the
    // next step to finish the building.
    clock->Advance(60);
    Step();
    EXPECT_EQ(BuildingState(building), "inactive");
    EXPECT_DOUBLE_EQ(Erectable(building)->RaisingTimeRemaining(), 0.0);
    EXPECT_FALSE(building.UseFootprintIntersection());
    EXPECT_FALSE(building.timebarMixinArgs.hasTimebar);
    // The building is already inactive, but the worker needs one more step to take its RETURN and
    // change state.
    Step();
    EXPECT_EQ(WorkerState(worker), "returning");
}

TEST_F(BuildingConstructionTest, ARushAtTheMiddleChargesHalfAndReturnsTheWorkerTwice) {
    // A stand-in worker that notes every RETURN it takes.
    auto spy = std::make_shared<WaitingState>("spy", &journal_);
    auto spyPrint =
        Print(EntityType::WORKER, {},
              WorldBlueprints::Machine({spy}, {{spy, Command::TYPE::RETURN, spy}}), spy);
    Simulated& worker = Add(spyPrint, "worker");
    Simulated& building = Site("house", 60);
    Employ(building, worker.Id());
    Step(2);
    ASSERT_EQ(BuildingState(building), "erecting");
    // Drops the entries made before the rush, so the count at the end covers only what follows it.
    journal_.clear();
    // 30 of 60 seconds have passed, which gives the share of 0.5, half the cost and a new
    // completion time of kNow + 30 instead of kNow + 60.
    clock->Advance(30);
    world_->Router().Send(RushCommand::Create(building.Id()));
    Step();
    EXPECT_EQ(BuildingState(building), "rushingbuild");
    EXPECT_FLOAT_EQ(building.Variable().Item(Simulated::RUSH_PERCENT).AsFloat(), 0.5f);
    EXPECT_EQ(Erectable(building)->ErectionCompleteTime(), kNow + 30);
    Step();
    EXPECT_EQ(BuildingState(building), "inactive");
    ASSERT_EQ(rushCosts.size(), 1u);
    EXPECT_EQ(rushCosts[0]->Get("2").AsInt32(), 5);
    EXPECT_EQ(rushReadyTimes, std::vector<uint64_t>{kNow + 30});
    // The reminder scheduled with the placement goes: its label is "build:" + the identity text.
    EXPECT_EQ(cancelled, std::vector<std::string>{"build:house"});
    // The erection's own COMPLETE was cancelled: an hour later nothing more happens.
    clock->Advance(3600);
    Step(4);
    // Two entries stand for two RETURN commands taken by the worker.
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "enter:spy"), 2);
    EXPECT_EQ(BuildingState(building), "inactive");
}

// The site is never employed, so nothing has given it a completion time before the state is
// entered directly.
TEST_F(BuildingConstructionTest, AConstructionWithoutACompleteTimeIsRefused) {
    for (const char* state : {"prime_erecting", "rushingbuild"}) {
        SCOPED_TRACE(state);
        Simulated& building = Site(state, 60);
        // The rush share is supplied so that its absence cannot be what makes "rushingbuild"
        // throw.
        building.Variable().SetItem(Simulated::RUSH_PERCENT, 0.5f);
        EXPECT_THROW(
            building.EnterInitialState(EntityManager::BuildingActions->at(state).get(), *world_),
            InvalidOperationException);
    }
}

TEST_F(BuildingConstructionTest, TheRisingPictureByShareLeftAndHeight) {
    using E = Simulated::Building::ErectingState;
    struct Case {
        float a;
        float height;
        bool sunk;
        float scaffolding;
        float mask;
        float offset;
    };
    // The first column is the share of time still left, so the rows run from early to finished. At
    // 0.75 the picture is sunk by its whole height, -100. In the other rows the offset equals -2 *
    // share * height: 0.25 gives -50 for height 100 and -4 for height 8, and 0 gives 0. The mask
    // depends on height too: the same 0.25 yields 0.7 and 0.65.
    const Case cases[] = {
        {0.75f, 100, true, 16.5f, 1.0f, -100},
        {0.25f, 100, false, 0, 0.7f, -50},
        {0.25f, 8, false, 0, 0.65f, -4},
        {0.0f, 100, false, 0, 0.2f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " of " << c.height);
        const E::RaiseFrame frame = E::RaiseAt(c.a, c.height);
        EXPECT_EQ(frame.sunk, c.sunk);
        EXPECT_NEAR(frame.scaffoldingHeight, c.scaffolding, 1e-4);
        EXPECT_NEAR(frame.mask, c.mask, 1e-5);
        EXPECT_NEAR(frame.offset, c.offset, 1e-4);
    }
    // Without an erection time the picture does not move.
    Simulated& kiosk = Site("kiosk", 0);
    const platform::Vector3 offset = Simulated::Building::Erecting->Animate(*world_, kiosk);
    EXPECT_EQ(offset.x + offset.y + offset.z, 0.0f);
}

// The shader's properties decide the outcome: one declaring "_AlphaTex" keeps the grey it had, the
// other ends up white, with alpha raised from 0.5 to 1 as well.
TEST_F(BuildingConstructionTest, TheEndOfConstructionWhitensAPictureWithoutAnAlphaTexture) {
    platform::Shader::Declare("Test/AlphaMasked", {"_MainTex", "_AlphaTex", "_Color"}, 3000);
    const platform::Color grey(0.5f, 0.5f, 0.5f, 0.5f);
    struct Case {
        const char* shader;
        platform::Color after;
    };
    for (const Case& c : {Case{"Test/AlphaMasked", grey}, Case{"Unlit/Texture", {1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.shader);
        BasicSprite sprite(std::nullopt, std::nullopt, Vector2(0, -6), 8, 12);
        sprite.Initialize();
        sprite.sceneObject->GetComponent<platform::MeshRenderer>()->SetSharedMaterial(
            std::make_shared<platform::Material>(platform::Shader::Find(c.shader)));
        sprite.SetColor(grey);
        PresentationBuildingLooks().EndConstructionLook(sprite);
        EXPECT_EQ(sprite.Color(), c.after);
    }
}

// With the hooks the game installs at start-up, the rush hands the game a real "rb" record.
class InstalledRushRecordTest : public BehaviourFixture {};

// The record hooks are left as the base fixture has them, and the actions are caught one stage
// later, where the world hands them to the game state.
TEST_F(InstalledRushRecordTest, ARushRecordsItsRushBuildAction) {
    std::vector<std::shared_ptr<PersistedSimulatedAction>> recorded;
    world_->ModifyGameStateSimulated = [&](Simulated&, const auto& action) {
        recorded.push_back(action);
    };
    Simulated& worker = Add(workerPrint, "worker");
    Simulated& building = Site("house", 60);
    world_->Router().Send(EmployCommand::Create(Identity::Null(), building.Id(), worker.Id()));
    Step(2);
    ASSERT_EQ(BuildingState(building), "erecting");
    clock->Advance(30);
    world_->Router().Send(RushCommand::Create(building.Id()));
    // One step enters "rushingbuild", the next ends in "inactive".
    Step(2);
    ASSERT_EQ(BuildingState(building), "inactive");
    // The placement's "nb" came first; the rush adds one "rb".
    std::vector<std::shared_ptr<RushBuildAction>> rushes;
    // The placement's action is in the same list, so the rush is picked out by its type.
    for (const auto& action : recorded)
        if (auto rush = std::dynamic_pointer_cast<RushBuildAction>(action)) rushes.push_back(rush);
    ASSERT_EQ(rushes.size(), 1u);
    const DictPtr saved = rushes[0]->ToDict();
    // The target is the identity text given to Site, and the saved time is the moment of the rush,
    // 30 seconds after kNow, not the planned end at 60.
    EXPECT_EQ(saved->Get("target").AsString(), "house");
    EXPECT_EQ(Json::Write(saved->Get("rush_cost")), R"({"2":5})");
    EXPECT_EQ(saved->Get("ready_time").AsUInt64(), kNow + 30);
}

}  // namespace
}  // namespace town::test
