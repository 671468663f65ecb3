// Opening a built building, the active state and the rent cycle, over the demo content's House
// (did 10: resident 201, 10 coins and 1 XP every 1800 s, completion reward 5 XP) and Flower bed
// (did 40: no construction, no rent).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "content/RewardDefinition.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/EventAnalyticsService.h"
#include "platform/services/LogSink.h"
#include "presentation/ParticleSystemManager.h"
#include "support/AnalyticsRecord.h"
#include "support/LogCapture.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"
#include "support/ServiceDouble.h"
#include "support/StateSprite.h"
#include "support/StubRewardDrops.h"
#include "support/StubTasks.h"
#include "support/TownScript.h"
#include "world/behaviours/BuildingActivationStates.h"
#include "world/behaviours/BuildingEditControls.h"
#include "world/behaviours/BuildingRentStates.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/Command.h"
#include "world/simulation/commands/HUBCraftCommand.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"

namespace town::test {
namespace {

using Building = Simulated::Building;

// Runs each test in a freshly started demo game with doubles for the task and reward drop
// services. Buildings are placed directly in a named state, and results are read from three sides:
// the simulated object, its entity's decorators and the saved game's farm record.
class BuildingActivationRentTest : public ::testing::Test {
  protected:
    // Both doubles go into service slots of the running game, so the game must be started first.
    // The tests steer them through hooks such as hasActiveTasks and make.
    void SetUp() override {
        script_ = TownScript::StartedGame();
        log_ = std::make_unique<LogCapture>();
        tasks_ = PutDouble<StubTasks>(TheGame().services.tasks, TheGame());
        drops_ = PutDouble<StubRewardDrops>(TheGame().services.rewardDrops);
    }

    Game& TheGame() { return script_->TheGame(); }
    Simulation& World() { return *TheGame().simulation; }
    // The building of that did under that label, listed in the saved game and in state.
    Simulated& Place(int32_t did, const char* label, const char* state) {
        // The label serves both as the entity's id and as the key by which Saved finds the record
        // again.
        const Identity id(label);
        EntityPtr entity = TheGame().entities->Create(EntityType::BUILDING, did, &id, true);
        DictPtr entry = Dictionary::Create();
        entry->Set("label", label);
        entry->Set("did", did);
        // The finish time gives the opening something to remove: tests check that the key is gone
        // from the record afterwards.
        entry->Set("build_finish_time", 1);
        MVUtils::LoadList(MVUtils::LoadDict(TheGame().gameState, "farm"), "buildings",
                          ListKind::Any)
            ->Add(entry);
        return *World().CreateSimulated(entity, EntityManager::BuildingActions->at(state).get(),
                                        platform::Vector2(40, 40));
    }
    // Exactly that many simulation steps, the clock unchanged.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) World().Simulate(script_->Town().TheSession());
    }
    static std::string StateOf(const Simulated& simulated) {
        for (const auto& [name, state] : *EntityManager::BuildingActions)
            if (state.get() == simulated.Action()) return name;
        return "<none>";
    }
    // Returns the first building record with that label, or null when there is none.
    DictPtr Saved(const char* label) {
        for (const Value& entry : *MVUtils::LoadList(MVUtils::LoadDict(TheGame().gameState, "farm"),
                                                     "buildings", ListKind::Any))
            if (entry.AsDictionary()->Get("label").AsString() == label) return entry.AsDictionary();
        return nullptr;
    }
    // Gives one farm section as JSON text, so a test can search it for a fragment or compare the
    // whole section before and after a step.
    std::string Farm(const char* key) {
        return Json::Write(TheGame().gameState->Get("farm").AsDictionary()->Get(key));
    }

    // The demo House (did 10) with that rent rush cost until the test ends.
    std::shared_ptr<Blueprint> HouseWithRentRushCost(const char* cost) {
        // The cost is JSON from resource id to amount, such as {"2":7} for 7 of resource 2.
        const std::shared_ptr<Blueprint> print =
            EntityManager::GetBlueprint(EntityType::BUILDING, 10, true);
        // The shipped cost is read before it is replaced. Call this at most once in a test, since
        // a second call would keep the first call's cost as the shipped one.
        shippedRentRush_ = print->Invariable().Item("rent_rush_cost");
        print->Invariable().SetItem(
            "rent_rush_cost", Value::FromObject(Cost::FromDict(Json::Parse(cost).AsDictionary())));
        return print;
    }
    // The House blueprint is shared through EntityManager, so a changed cost would otherwise carry
    // over to later tests. Without a stored value there is nothing to undo.
    void TearDown() override {
        if (shippedRentRush_)
            EntityManager::GetBlueprint(EntityType::BUILDING, 10, true)
                ->Invariable()
                .SetItem("rent_rush_cost", *shippedRentRush_);
    }

    std::unique_ptr<TownScript> script_;
    // These two are not owned: they point at the doubles in the game's services, which live as
    // long as script_ keeps the game.
    StubTasks* tasks_ = nullptr;
    StubRewardDrops* drops_ = nullptr;
    std::unique_ptr<LogCapture> log_;
    std::optional<Value> shippedRentRush_;
};

// A single step after the tap must already have done all the bookkeeping: activation time, first
// rent time, saved record, resident and reward pickup. The two further steps only carry the state
// on through "active" to "producing".
TEST_F(BuildingActivationRentTest, ATappedHouseOpensWithItsResidentAndStartsProducing) {
    Simulated& house = Place(10, "h1", "inactive");
    const uint64_t tapped = MVUtils::EpochTime();
    World().Router().Send(
        std::make_shared<Command>(Command::TYPE::CLICKED, Identity::Null(), house.Id()));
    Steps(1);
    EXPECT_EQ(StateOf(house), "activating");
    EXPECT_EQ(house.GetEntity<ActivatableDecorator>()->Activated(), tapped);
    // The first rent period is counted from the tap, not from the later entry into "producing".
    EXPECT_EQ(house.GetEntity<PeriodicProductionDecorator>()->ProductReadyTime(), tapped + 1800);
    const DictPtr entry = Saved("h1");
    EXPECT_EQ(Json::Write(entry->Get("activated_time")), std::to_string(tapped));
    // The construction key goes when the activation time is written, so the record describes an
    // opened building.
    EXPECT_FALSE(entry->ContainsKey("build_finish_time"));
    EXPECT_EQ(Json::Write(entry->Get("rent_ready_time")), std::to_string(tapped + 1800));
    EXPECT_NE(Farm("units").find(R"("did":201)"), std::string::npos);
    EXPECT_NE(Farm("drop_pickups").find("CompleteBuildingAction"), std::string::npos);
    Steps(1);
    EXPECT_EQ(StateOf(house), "active");
    Steps(1);
    EXPECT_EQ(StateOf(house), "producing");
    // The bar ends at the very time the rent is ready, tapped + 1800.
    EXPECT_TRUE(house.timebarMixinArgs.hasTimebar);
    EXPECT_EQ(house.timebarMixinArgs.completeTime, tapped + 1800);
}

TEST_F(BuildingActivationRentTest, ResidentsAlreadyInTheWorldDoNotComeTwice) {
    // The House's list is [201, -1]; with 201 already in the world nobody comes and the record
    // lists no one.
    Simulated& first = Place(10, "h1", "inactive");
    World().Router().Send(
        std::make_shared<Command>(Command::TYPE::CLICKED, Identity::Null(), first.Id()));
    Steps(1);
    // Taken once the first House has brought resident 201. The text must be identical after the
    // second opening, so neither a new unit nor an empty entry may appear.
    const std::string units = Farm("units");
    Simulated& second = Place(10, "h2", "inactive");
    World().Router().Send(
        std::make_shared<Command>(Command::TYPE::CLICKED, Identity::Null(), second.Id()));
    Steps(1);
    EXPECT_EQ(StateOf(second), "activating");
    EXPECT_EQ(Farm("units"), units);
}

TEST_F(BuildingActivationRentTest, WithoutAnyDropTheOpeningIsStillRecorded) {
    // Flower bed: no construction, so it opens by itself; here no drop can be made.
    drops_->make = [](const RewardPtr&, Simulation&, Simulated&, uint64_t) {
        // A default DropIds stands for a reward of which no drop could be made. The opening has to
        // log that and go on.
        return RewardDropService::DropIds();
    };
    Simulated& bed = Place(40, "f1", "inactive");
    // No command is sent: with no construction to unveil, two steps alone take the bed from
    // "inactive" to "active".
    Steps(2);
    drops_->make = nullptr;
    EXPECT_EQ(StateOf(bed), "active");
    const DictPtr entry = Saved("f1");
    // The activation is recorded and the finish time removed just as with a drop; only the pickup
    // is absent from the farm record.
    EXPECT_EQ(Json::Write(entry->Get("activated_time")), std::to_string(MVUtils::EpochTime()));
    EXPECT_FALSE(entry->ContainsKey("build_finish_time"));
    EXPECT_TRUE(log_->Contains(platform::LogLevel::Error,
                               "Building.ActivatingState.RecordActions - dropResults is null"));
    EXPECT_EQ(Farm("drop_pickups").find("CompleteBuildingAction"), std::string::npos);
}

// Sends start and stop reports to a hub and follows its count through 1, 2, 1, 0. The particle
// request must be taken on the first start, kept while the count is above 0 and given back at 0.
TEST_F(BuildingActivationRentTest, HubCraftingStartsTheParticlesOnceAndCountsBusyAnnexes) {
    // The bed shows a production effect while any annex crafts.
    ParticleSystemManager& particles = *World().particleSystemManager;
    // The effect below borrows the first known effect name, so there must be at least one.
    ASSERT_FALSE(particles.ParticleEffects.empty());
    auto effect = std::make_shared<ParticleSystemManager::Request>();
    effect->effectsName = particles.ParticleEffects.front();
    const std::shared_ptr<Blueprint> print =
        EntityManager::GetBlueprint(EntityType::BUILDING, 40, true);
    print->Invariable().SetItem("fx.producing", Value::FromObject(effect));
    // The pool's size before any start is the yardstick: one request in use makes it free - 1, and
    // a returned one makes it free again.
    const size_t free = particles.requestPool.size();

    Simulated& bed = Place(40, "f1", "active");
    auto building = bed.GetEntity<BuildingEntity>();
    // Each call sends one report, with start true or false, and runs the one step in which the hub
    // handles it.
    auto hubcraft = [&](bool start) {
        World().Router().Send(HUBCraftCommand::Create(Identity::Null(), bed.Id(), start));
        Steps(1);
    };
    hubcraft(true);
    EXPECT_EQ(building->BusyAnnexCount(), 1);
    const auto started = bed.ParticlesRequest();
    EXPECT_NE(started, nullptr);
    hubcraft(true);
    EXPECT_EQ(building->BusyAnnexCount(), 2);
    hubcraft(false);
    EXPECT_EQ(building->BusyAnnexCount(), 1);
    // Counts 2 and 1 kept the one request the first start made.
    EXPECT_EQ(bed.ParticlesRequest(), started);
    EXPECT_EQ(particles.requestPool.size(), free - 1);
    hubcraft(false);
    EXPECT_EQ(building->BusyAnnexCount(), 0);
    EXPECT_EQ(bed.ParticlesRequest(), nullptr);
    EXPECT_EQ(particles.requestPool.size(), free);
    // The key was put on the shared Flower bed blueprint, so it is taken off again before the test
    // ends.
    print->Invariable().Remove("fx.producing");
    hubcraft(false);  // no annex busy: stays at 0
    EXPECT_EQ(building->BusyAnnexCount(), 0);
}

// Checks the rule behind the stash and sell buttons. A task on the building and a task on its
// resident each block both actions but give different reasons, and the building's stash is free
// without either.
TEST_F(BuildingActivationRentTest, StashAndSellFollowTheTasksOfTheBuildingAndItsResidents) {
    Simulated& house = Place(10, "h1", "active");
    // The demo House may be stashed: only a task keeps it out of the inventory.
    ASSERT_TRUE(house.GetEntity<BuildingEntity>()->Stashable());
    World().catalog = nullptr;  // no catalog: selling is off, with no reason of its own
    struct Case {
        const char* name;
        bool buildingTask;
        bool residentTask;
        const char* stashError;
        const char* sellError;
        bool stashEnabled;
    };
    const Case cases[] = {
        {"building task", true, false, "!!CANNOT_STOW_TASK_BUILDING", "!!CANNOT_SELL_TASK_BUILDING",
         false},
        {"resident task", false, true, "!!CANNOT_STOW_TASK_RESIDENT", "!!CANNOT_SELL_TASK_RESIDENT",
         false},
        {"no task", false, false, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tasks_->hasActiveTasks = [&](int32_t did, const std::optional<Identity>& id, bool) {
            // The service is asked in two ways: with an id about the building itself, without one
            // about a did. So the resident case answers true only for did 201, the House's
            // resident.
            return id ? c.buildingTask : (c.residentTask && did == 201);
        };
        const BuildingEditControls::Rule rule = BuildingEditControls::StashAndSell(World(), house);
        // An absent reason is compared as an empty text, which is what the "no task" row expects.
        EXPECT_EQ(rule.stashError.value_or(""), c.stashError);
        EXPECT_EQ(rule.sellError.value_or(""), c.sellError);
        EXPECT_EQ(rule.stashEnabled, c.stashEnabled);
        // Selling stays off in all three rows because there is no catalog; in the "no task" row it
        // is off without a reason.
        EXPECT_FALSE(rule.sellEnabled);
    }
}

// Places one House per case and reads its display state in "active" and again in "producing". A
// state given by a task wins over the building's own in both.
TEST_F(BuildingActivationRentTest, ATaskStandingAtTheBuildingShowsItsOwnDisplayState) {
    // The House drawn by a sprite with its own states and one a task puts on it.
    const std::shared_ptr<Blueprint> print =
        EntityManager::GetBlueprint(EntityType::BUILDING, 10, true);
    Value shipped;
    // Whether the key existed is kept apart from its value, since an absent key has to be removed
    // again and not set to an empty value.
    const bool hadDisplay = print->Invariable().TryGetValue("display", shipped);
    print->Invariable().SetItem("display", StateSprite({"default", "producing", "repairing"}));
    // Restores the shared blueprint in its destructor, so this also happens when an ASSERT leaves
    // the test early.
    struct Restore {
        std::shared_ptr<Blueprint> print;
        bool had;
        Value display;
        ~Restore() {
            if (had)
                print->Invariable().SetItem("display", display);
            else
                print->Invariable().Remove("display");
        }
    } restore{print, hadDisplay, shipped};

    struct Case {
        const char* name;
        std::optional<std::string> taskState;  // what a task standing at the building shows
        const char* active;
        const char* producing;
    };
    const Case cases[] = {
        {"a task at the building", "repairing", "repairing", "repairing"},
        {"no task", std::nullopt, "default", "producing"},
    };
    int next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> returns;
        // The hook is set anew in each case because it refers to that case's own list and row. It
        // notes the state offered to it and answers with the task's state, or with nothing so that
        // the building's own state shows.
        tasks_->displayState = [&](const Identity&, const std::string& returnState) {
            returns.push_back(returnState);
            return c.taskState;
        };
        const std::string label = "h" + std::to_string(++next);
        Simulated& house = Place(10, label.c_str(), "active");
        ASSERT_NE(house.DisplayController(), nullptr);
        EXPECT_EQ(house.GetDisplayState().value_or(""), c.active);
        Steps(2);
        // Two steps take the House from "active" to "producing", the second point at which the
        // task service is asked.
        ASSERT_EQ(StateOf(house), "producing");
        EXPECT_EQ(house.GetDisplayState().value_or(""), c.producing);
        // The task is told which state the building goes back to once it leaves.
        EXPECT_EQ(returns, (std::vector<std::string>{"default", "producing"}));
    }
}

// Takes one House through opening, a confirmed rush and collection, and checks the sounds and
// analytics events that each part gives off. The rush cost is fixed at 7 so that the event text
// can be written out in full.
TEST_F(BuildingActivationRentTest, OpeningRentAndItsRushAreReportedAndHeard) {
    const std::shared_ptr<Blueprint> print = HouseWithRentRushCost(R"({"2":7})");
    std::vector<std::string> sounds;
    // Replaces the game's sound service by one that notes the id of each sound in order.
    ScopedService<SoundService> heard(
        TheGame().services.sounds,
        std::make_unique<RecordingSounds>(
            [&](const std::string& id, float) { sounds.push_back(id); }));
    test::AnalyticsRecord record(false);
    auto events = [](const char* name) { return test::AnalyticsRecord::EventParameters(name); };
    // The blueprint's name is part of the event texts below, so it is read rather than written
    // out.
    const std::string name = print->Invariable().Item("name").AsString();

    // Opened by a tap: the unveiling, then the bubble of the completion reward.
    Simulated& house = Place(10, "h1", "inactive");
    World().Router().Send(
        std::make_shared<Command>(Command::TYPE::CLICKED, Identity::Null(), house.Id()));
    Steps(3);
    ASSERT_EQ(StateOf(house), "producing");
    EXPECT_EQ(sounds, (std::vector<std::string>{"UnveilBuilding", "PopResourceBubble"}));

    // The rent rush offer, confirmed with the whole period left: all of {"2":7}.
    ASSERT_NE(house.rushParameters, nullptr);
    // Calls the offer's execute action directly, as a confirmation would. The clock has not moved
    // since the opening, so the full 1800 seconds remain and the cost is not reduced.
    house.rushParameters->execute(script_->Town().TheSession());
    EXPECT_EQ(record.StatData(),
              std::vector<std::string>{R"(jelly_confirmation {"item":{"name":)"
                                       R"("Accelerate_rent_collected_)" +
                                       name +
                                       R"(","id":10,"category":"buildings","jelly_cost":7},)"
                                       R"("trigger_event_type":"speedup","speedup_type":"rent",)"
                                       R"("action":"confirm"})"});
    EXPECT_EQ(events("transaction").size(), 1u);
    // After the confirmed rush the rent counts as ready, and two steps bring the House to
    // "produced" without waiting for the period.
    Steps(2);
    ASSERT_EQ(StateOf(house), "produced");

    // Collected: the reward's item event and the bubble sound.
    sounds.clear();
    // The sound list was emptied just before, so only what the collecting tap causes is compared.
    World().Router().Send(
        std::make_shared<Command>(Command::TYPE::CLICKED, Identity::Null(), house.Id()));
    Steps(1);
    EXPECT_EQ(sounds, std::vector<std::string>{"PopResourceBubble"});
    const std::vector<std::string> collected = events("itemCollected");
    ASSERT_EQ(collected.size(), 1u);
    // The reward's products carry the collection's type.
    EXPECT_NE(collected[0].find(R"("type":"rent_collected_)" + name + "\""), std::string::npos)
        << collected[0];
}

TEST_F(BuildingActivationRentTest, RefreshingTheActiveControlsReplacesTheirSet) {
    Simulated& bed = Place(40, "f1", "active");
    bed.UpdateControls(World());
    bed.UpdateControls(World());
    town::InteractionState& interaction = bed.InteractionState();
    // One pop must empty the stack after two refreshes. Had the second refresh added a set instead
    // of replacing the first, one would still be there.
    interaction.PopControls();
    EXPECT_EQ(interaction.Controls(), nullptr);
}

// Follows a House through a rush by command and then a collecting tap, checking the price paid and
// the saved ready time after each.
TEST_F(BuildingActivationRentTest, RentIsCollectedOnTapAndRushedAtItsShareOfTheCost) {
    HouseWithRentRushCost(R"({"2":7})");
    Simulated& house = Place(10, "h1", "active");
    Steps(2);
    ASSERT_EQ(StateOf(house), "producing");
    EXPECT_EQ(house.timebarMixinArgs.description.value_or(""),
              Language::Get("House") + "|" + Language::Get("!!TASKBAR_PRODUCING_RENT"));

    // Rushed with a quarter of the period left: a quarter of {"2":7}, rounded up, is 2.
    auto production = house.GetEntity<PeriodicProductionDecorator>();
    const uint64_t now = MVUtils::EpochTime();
    // The period is 1800 seconds, so 450 left is a quarter: 7 x 450 / 1800 = 1.75, which is
    // charged as 2.
    production->SetProductReadyTime(now + 450);
    const int32_t before = TheGame().resourceManager->Resources().at(2)->Amount();
    World().Router().Send(std::make_shared<Command>(Command::TYPE::RUSH, house.Id(), house.Id()));
    Steps(2);
    EXPECT_EQ(StateOf(house), "produced");
    EXPECT_EQ(TheGame().resourceManager->Resources().at(2)->Amount(), before - 2);
    // The rush moves the ready time from now + 450 to now, and the saved record has to agree.
    EXPECT_EQ(Json::Write(Saved("h1")->Get("rent_ready_time")), std::to_string(now));

    // The tap collects: the next period starts now and the record carries it.
    World().Router().Send(
        std::make_shared<Command>(Command::TYPE::CLICKED, Identity::Null(), house.Id()));
    Steps(1);
    EXPECT_EQ(StateOf(house), "producing");
    // The new period is counted from the collection: the ready time is a full 1800 seconds ahead
    // again.
    EXPECT_EQ(Json::Write(Saved("h1")->Get("rent_ready_time")),
              std::to_string(MVUtils::EpochTime() + 1800));
    EXPECT_NE(Farm("drop_pickups").find("RentPickup"), std::string::npos);
}

TEST_F(BuildingActivationRentTest, TheRentTimebarSaysWhatTheBuildingMakes) {
    // Fixed texts make the expected bars readable and show where {0} is filled with the product's
    // name.
    Language::SetCurrentSheet({{"House", "House"},
                               {"Bread", "Bread"},
                               {"!!TASKBAR_PRODUCING_RENT", "Rent"},
                               {"!!TASKBAR_PRODUCING", "Making {0}"}});
    const std::shared_ptr<Blueprint> print =
        EntityManager::GetBlueprint(EntityType::BUILDING, 10, true);
    // Both values are kept because the loop overwrites them on the shared House blueprint in each
    // case; they are put back after it.
    const Value product = print->Invariable().Item("product");
    const Value rushable = print->Invariable().Item("rent_rushable");
    struct Case {
        const char* name;
        const char* summary;
        bool rushable;
        const char* timebar;  // null: a name bar instead
    };
    // Gold or XP alone reads as plain rent. With resource 101 beside the XP the bar names that
    // product, "Making Bread". A building whose rent cannot be rushed gets no time bar, whatever
    // it makes.
    const Case cases[] = {
        {"gold", R"({"resources":{"3":10,"5":1}})", true, "House|Rent"},
        {"XP plus 101", R"({"resources":{"5":1,"101":2}})", true, "House|Making Bread"},
        {"XP only", R"({"resources":{"5":1}})", true, "House|Rent"},
        {"unrushable", R"({"resources":{"3":10,"5":1}})", false, nullptr},
    };
    int label = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        print->Invariable().SetItem(
            "product", Value::FromObject(std::make_shared<RewardDefinition>(
                           nullptr, Reward::FromDict(Json::Parse(c.summary).AsDictionary()))));
        print->Invariable().SetItem("rent_rushable", c.rushable);
        // Each case needs its own House, placed after the blueprint was changed, so that it starts
        // with that case's product.
        Simulated& house = Place(10, ("h" + std::to_string(++label)).c_str(), "active");
        Steps(2);
        ASSERT_EQ(StateOf(house), "producing");
        // Exactly one of the two bars is shown: the time bar when a text is expected, the name bar
        // otherwise.
        EXPECT_EQ(house.timebarMixinArgs.hasTimebar, c.timebar != nullptr);
        EXPECT_EQ(house.m_pNamebarMixinArgs.m_bHasNamebar, c.timebar == nullptr);
        if (c.timebar) {
            EXPECT_EQ(house.timebarMixinArgs.description.value_or(""), c.timebar);
        }
    }
    print->Invariable().SetItem("product", product);
    print->Invariable().SetItem("rent_rushable", rushable);
    Language::Reset();
}

TEST_F(BuildingActivationRentTest, AMatchBonusAimedAtTheBuildingTakesItToTheTaskFeed) {
    // Answers with one bonus source for whichever building is asked about, so both Houses have a
    // match bonus waiting.
    tasks_->matchBonusSources = [](const Identity&) { return std::vector<int32_t>{7}; };
    for (const char* state : {"active", "producing"}) {
        SCOPED_TRACE(state);
        // The state name doubles as the label, which gives the two Houses different ids.
        Simulated& house = Place(10, state, state);
        Steps(2);
        EXPECT_EQ(StateOf(house), "task_feed");
    }
}

// An upgrade may start while finished rent is still waiting. The step must both enter "upgrading"
// and settle that rent.
TEST_F(BuildingActivationRentTest, AnUpgradeStartedInProducedCollectsTheRentFirst) {
    Simulated& house = Place(10, "h1", "produced");
    World().Router().Send(
        std::make_shared<Command>(Command::TYPE::UPGRADE, house.Id(), house.Id()));
    Steps(1);
    EXPECT_EQ(StateOf(house), "upgrading");
    // A ready time a full period ahead is the sign that the rent was collected, since collecting
    // is what starts the next 1800 seconds.
    EXPECT_EQ(Json::Write(Saved("h1")->Get("rent_ready_time")),
              std::to_string(MVUtils::EpochTime() + 1800));
}

}  // namespace
}  // namespace town::test
