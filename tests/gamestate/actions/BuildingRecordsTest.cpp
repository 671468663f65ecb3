// The placement, rush, opening and rent records: their saved forms, their confirmation into the
// game state and their replay onto a town.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/GameFixture.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/actions/CollectRentAction.h"
#include "gamestate/actions/CompleteBuildingAction.h"
#include "gamestate/actions/MoveAction.h"
#include "gamestate/actions/NewBuildingAction.h"
#include "gamestate/actions/NewExpansionAction.h"
#include "gamestate/actions/RushBuildAction.h"
#include "gamestate/actions/RushHungerAction.h"
#include "gamestate/actions/RushRentAction.h"
#include "gamestate/actions/RushRestockAction.h"
#include "gamestate/actions/SellAction.h"
#include "gamestate/actions/UpgradeCompleteAction.h"
#include "gamestate/actions/UpgradeStartAction.h"
#include "platform/services/LogSink.h"
#include "support/LogCapture.h"
#include "support/SimulatedKeys.h"
#include "support/TownScript.h"
#include "world/grid/Terrain.h"
#include "world/simulation/KindBlueprints.h"
#include "world/simulation/entities/EntityCtor.h"
#include "world/simulation/entities/ErectableDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {
namespace {

using ActionPtr = std::shared_ptr<PersistedTriggerableAction>;

// Takes pairs of resource did and amount, so CostOf({{3, 100}}) is 100 coins. A did given twice
// keeps the later amount, because each pair is assigned over the one before.
CostPtr CostOf(std::initializer_list<std::pair<int32_t, int32_t>> amounts) {
    auto map = std::make_shared<AmountMap>();
    for (const auto& [did, amount] : amounts) (*map)[did] = amount;
    return std::make_shared<Cost>(map);
}

// Gems (2) and coins (3); a placed building "b1" with its resident "u1", and a stored "b2"
// whose resident "u2" is inactive.
DictPtr Town() {
    // Parsed anew on each call, so what one Confirm writes can't reach the next case. The order of
    // the keys counts, since the tests compare written text. The buildings differ on purpose: b1
    // has a position and rent time 900, b2 has null positions and rent time 50.
    return Json::Parse(R"({"farm":{"resources":[
        {"did":2,"amount_earned":10,"amount_spent":0},{"did":3,"amount_earned":0,"amount_spent":0}],
        "buildings":[{"label":"b1","did":10,"x":5,"y":6,"flip":false,"build_finish_time":70,
                      "rent_ready_time":900},
                     {"label":"b2","did":10,"x":null,"y":null,"flip":null,"rent_ready_time":50}],
        "units":[{"label":"u1","did":201,"residence":"b1","feed_ready_time":1,"active":true},
                 {"label":"u2","did":201,"residence":"b2","feed_ready_time":1,"active":false}],
        "drop_pickups":[]},
        "playtime":{"level":1,"wts_start":0,"last":0,"time_at":0}})")
        .AsDictionary();
}

// Gives one key of the farm as JSON text. A missing key gives "<absent>", which can't be mistaken
// for a key that holds null.
std::string Farm(const DictPtr& state, const std::string& key) {
    const Value* value = state->Get("farm").AsDictionary()->Find(key);
    return value ? Json::Write(*value) : "<absent>";
}

// Leaves only the fields that belong to the record type. The four envelope keys are taken out of
// the dictionary first, so the expected texts needn't repeat them.
std::string Saved(const ActionPtr& record) {
    DictPtr data = record->ToDict();
    for (const char* envelope : {"ts", "type", "target", "tag"}) data->Remove(envelope);
    return Json::Write(Value(data));
}

// The did is 201, the one both residents of Town() have. The wish fields keep their defaults,
// which the saved form writes as null.
MoveAction::ResidentInfo Info(const char* id, uint64_t hungryAt) {
    MoveAction::ResidentInfo info;
    info.id = id;
    info.did = 201;
    info.hungryAt = hungryAt;
    return info;
}

class BuildingRecordsTest : public GameFixture {};

TEST_F(BuildingRecordsTest, ConfirmWritesWhatEachRecordChanges) {
    struct Case {
        const char* name;
        // A function rather than a finished record, so the record is made inside the loop, under
        // the trace that names its case.
        std::function<ActionPtr()> record;
        const char* key;
        // Looked up as a substring of the written key, so it has to match in key order and number
        // format: 30.0 is not found as 30.
        const char* expected;
    };
    const Case cases[] = {
        {"nb appends the new building's entry",
         [] {
             // The entry in the town keeps x as 200.25. Reading the saved record back cuts it to
             // 200, which SavedFormsReadBack checks.
             return std::make_shared<NewBuildingAction>(Identity("b3"), "building_house", 10, 32,
                                                        false, 160, true, 200.25f, 30.0f,
                                                        CostOf({{3, 100}}));
         },
         "buildings",
         R"({"did":10,"extensions":32,"activated_time":0,"label":"b3","x":200.25,"y":30.0,)"
         R"("flip":true,"build_finish_time":160,"rent_ready_time":null})"},
        {"nb spends its cost",
         [] {
             // Town() has earned 0 coins, and the 100 are still added to amount_spent: confirming
             // does not hold the cost against the balance.
             return std::make_shared<NewBuildingAction>(Identity("b3"), "", 10, 32, false, 160,
                                                        false, 0, 0, CostOf({{3, 100}}));
         },
         "resources", R"({"did":3,"amount_earned":0,"amount_spent":100})"},
        {"m within the town",
         [] {
             // b1 already has a position, so this is a move inside the town: x, y and flip change
             // while the rent time stays at 900.
             return std::make_shared<MoveAction>(Identity("b1"), 7, 8, true,
                                                 MoveAction::ResidentInfos());
         },
         "buildings",
         R"({"label":"b1","did":10,"x":7,"y":8,"flip":true,"build_finish_time":70,)"
         R"("rent_ready_time":900})"},
        {"m stored makes the residents inactive",
         [] {
             // Three empty optionals put the building into storage. The resident turns inactive
             // but keeps feed_ready_time 1; the 5 given here is not written.
             return std::make_shared<MoveAction>(
                 Identity("b1"), std::nullopt, std::nullopt, std::nullopt,
                 std::vector<MoveAction::ResidentInfo>{Info("u1", 5)});
         },
         "units",
         R"({"label":"u1","did":201,"residence":"b1","feed_ready_time":1,"active":false})"},
        {"m placed back without a list keeps the rent time",
         [] {
             // b2 is stored, so a position places it back. Without a list of residents its rent
             // time stays 50, and the empty flip is written as null.
             return std::make_shared<MoveAction>(Identity("b2"), 1, 2, std::nullopt,
                                                 MoveAction::ResidentInfos());
         },
         "buildings", R"({"label":"b2","did":10,"x":1,"y":2,"flip":null,"rent_ready_time":50})"},
        {"m placed back reactivates its residents",
         [] {
             // With a list, the resident's hunger time is taken from the record: feed_ready_time
             // goes from 1 to 77 and active becomes true.
             return std::make_shared<MoveAction>(
                 Identity("b2"), 1, 2, false,
                 std::vector<MoveAction::ResidentInfo>{Info("u2", 77)});
         },
         "units",
         R"({"label":"u2","did":201,"residence":"b2","feed_ready_time":77,"active":true})"},
        {"s removes the building and its residents",
         [] {
             return std::make_shared<SellAction>(Identity("b1"), CostOf({{3, 40}}));
         },
         "buildings",
         R"({"label":"b2","did":10,"x":null,"y":null,"flip":null,"rent_ready_time":50})"},
        {"s earns the sale value",
         [] {
             // The sale value is added to amount_earned, from 0 to 40; amount_spent is left alone.
             return std::make_shared<SellAction>(Identity("b1"), CostOf({{3, 40}}));
         },
         "resources", R"({"did":3,"amount_earned":40,"amount_spent":0})"},
        {"rb finishes the construction",
         [] {
             // The record's ready time replaces build_finish_time, 70 becoming 1234. The rent time
             // is not touched.
             return std::make_shared<RushBuildAction>(Identity("b1"), CostOf({{2, 5}}), 1234);
         },
         "buildings",
         R"({"label":"b1","did":10,"x":5,"y":6,"flip":false,"build_finish_time":1234,)"
         R"("rent_ready_time":900})"},
        {"rb adds the whole cost to the spent amounts",
         [] {
             // No building is called "gone", yet the 5 gems are charged: the cost does not depend
             // on finding the entry.
             return std::make_shared<RushBuildAction>(Identity("gone"), CostOf({{2, 5}}), 1234);
         },
         "resources", R"({"did":2,"amount_earned":10,"amount_spent":5})"},
        {"rr moves the rent time",
         [] {
             // Only the rent time is replaced, 900 becoming 400; build_finish_time keeps its 70.
             return std::make_shared<RushRentAction>(Identity("b1"), CostOf({{2, 2}}), 400);
         },
         "buildings",
         R"({"label":"b1","did":10,"x":5,"y":6,"flip":false,"build_finish_time":70,)"
         R"("rent_ready_time":400})"},
        {"cb without rent opens the building",
         [] {
             // Opening takes build_finish_time out of the entry and adds activated_time 130 at its
             // end. As there is no rent, the old rent time of 900 becomes null.
             return std::make_shared<CompleteBuildingAction>(
                 Identity("b1"), 130, CompleteBuildingAction::ResidentInfos(), nullptr);
         },
         "buildings",
         R"({"label":"b1","did":10,"x":5,"y":6,"flip":false,"rent_ready_time":null,)"
         R"("activated_time":130})"},
        {"cr writes the next rent time",
         [] { return std::make_shared<CollectRentAction>(Identity("b1"), nullptr, 3800); },
         "buildings",
         R"({"label":"b1","did":10,"x":5,"y":6,"flip":false,"build_finish_time":70,)"
         R"("rent_ready_time":3800})"},
        {"ugb without a town saves the finish time",
         [] { return std::make_shared<UpgradeStartAction>(Identity("b1"), 10, false, 1234, 32); },
         "buildings",
         R"({"label":"b1","did":10,"x":5,"y":6,"flip":false,"build_finish_time":70,)"
         R"("rent_ready_time":900,"upgrade_finish_time":1234})"},
        {"cu without a town raises the saved level",
         [] { return std::make_shared<UpgradeCompleteAction>(Identity("b1"), 130, 0, nullptr); },
         "buildings",
         R"({"label":"b1","did":10,"x":5,"y":6,"flip":false,"build_finish_time":70,)"
         R"("rent_ready_time":null,"activated_time":130,"upgrade_level":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new town for each case, since Confirm changes the state in place.
        DictPtr state = Town();
        c.record()->Confirm(state);
        const std::string written = Farm(state, c.key);
        EXPECT_NE(written.find(c.expected), std::string::npos) << written;
    }
}

TEST_F(BuildingRecordsTest, MissingEntriesAndUnknownResources) {
    // A move of a building the game does not list changes nothing.
    DictPtr state = Town();
    const std::string before = Farm(state, "buildings");
    // Compared as whole text before and after, so neither a new entry nor a change to b1 or b2
    // would go unnoticed.
    MoveAction(Identity("nowhere"), 1, 2, false, MoveAction::ResidentInfos()).Confirm(state);
    EXPECT_EQ(Farm(state, "buildings"), before);

    // A rush of a building without a saved entry is logged and still charged.
    RushRentAction(Identity("nowhere"), CostOf({{2, 3}}), 9).Confirm(state);
    // The list must hold exactly this one line, so the move of an unknown building above has
    // logged no error.
    EXPECT_EQ(log_.Texts(platform::LogLevel::Error),
              std::vector<std::string>{"RushRentAction.Confirm - No entry for nowhere"});
    EXPECT_NE(Farm(state, "resources").find(R"("did":2,"amount_earned":10,"amount_spent":3)"),
              std::string::npos);
}

TEST_F(BuildingRecordsTest, SavedFormsReadBack) {
    // Placement: whole-number positions, flags and completion kept.
    NewBuildingAction placed(Identity("b3"), "building_house", 10, 32, false, 160, true, 200.25f,
                             30.0f, CostOf({{3, 100}}));
    // The record is copied into a shared pointer because Saved() takes one. The resource did
    // becomes a text key in the cost, and the unset activation time is null here, while the
    // confirmed entry has activated_time 0.
    EXPECT_EQ(Saved(std::make_shared<NewBuildingAction>(placed)),
              R"({"x":200.25,"y":30.0,"flip":true,"blueprint":"building_house","did":10,)"
              R"("extensions":32,"buildCompleteTime":160,"activatedTime":null,"built":false,)"
              R"("cost":{"3":100},"product.ready":null})");
    auto back = NewBuildingAction::FromDict(placed.ToDict());
    // 200.25 was written and 200 is read: positions lose their fraction on the way back.
    EXPECT_EQ(back->Position().x, 200.0f);
    EXPECT_TRUE(back->Flip());
    EXPECT_EQ(back->BuildCompleteTime(), 160u);
    DictPtr noFlag = placed.ToDict();
    // "built" has no default. A record saved without it is refused with an exception instead of
    // being read as unfinished.
    noFlag->Remove("built");
    EXPECT_THROW(NewBuildingAction::FromDict(noFlag), KeyNotFoundException);

    // A build rush: the share charged and the new ready time.
    EXPECT_EQ(Saved(std::make_shared<RushBuildAction>(Identity("b1"), CostOf({{2, 5}}), 1234)),
              R"({"rush_cost":{"2":5},"ready_time":1234})");

    // A stored building has no position.
    MoveAction stored(Identity("b1"), std::nullopt, std::nullopt, std::nullopt,
                      std::vector<MoveAction::ResidentInfo>{Info("u1", 5)});
    // Position and flip are written as null rather than left out, and the resident's unset wish
    // fields likewise.
    EXPECT_EQ(Saved(std::make_shared<MoveAction>(stored)),
              R"({"x":null,"y":null,"flip":null,"residents":[{"id":"u1","did":201,)"
              R"("wish_product_id":null,"wish_expires_at":null,"hungry_at":5}]})");
    auto storedBack = MoveAction::FromDict(stored.ToDict());
    // An empty x is what marks the building as stored, so it has to stay empty after reading and
    // not turn into 0.
    EXPECT_FALSE(storedBack->X());
    ASSERT_TRUE(storedBack->Residents());
    EXPECT_EQ(storedBack->Residents()->front().hungryAt, 5u);

    // Opening: residents keyed by position; the older single form is appended.
    CompleteBuildingAction opened(Identity("b1"), 130,
                                  std::vector<CompleteBuildingAction::ResidentInfo>{{"u1", 201, 9}},
                                  nullptr);
    // The residents are written as a dictionary with the keys "0", "1" and so on, not as a list.
    DictPtr data = opened.ToDict();
    EXPECT_EQ(Json::Write(data->Get("residents")), R"({"0":{"id":"u1","did":201,"hungry":9}})");
    // Adds the single-resident keys beside the dictionary. Both forms are read: u1 comes first
    // from "0" and u9 follows, which makes two residents.
    data->Set("residentId", "u9");
    data->Set("residentDid", 202);
    auto openedBack = CompleteBuildingAction::FromDict(data);
    ASSERT_EQ(openedBack->Residents()->size(), 2u);
    EXPECT_EQ((*openedBack->Residents())[1].id, "u9");
    // "simType" is required even though the residents and all other fields are there.
    data->Remove("simType");
    EXPECT_THROW(CompleteBuildingAction::FromDict(data), KeyNotFoundException);
}

TEST_F(BuildingRecordsTest, EnvelopesStampUnsetReadyTimes) {
    constexpr uint64_t kUnset = RushRecord::INVALID_ULONG;
    struct Case {
        uint64_t ready;
        uint64_t expected;
    };
    // Only the unset mark is replaced by the envelope's time, here 500. Zero counts as a real
    // ready time and stays 0, just as 42 stays 42.
    for (const Case& c : {Case{kUnset, 500}, Case{0, 0}, Case{42, 42}}) {
        RushBuildAction build(Identity("b1"), nullptr, c.ready);
        build.AddEnvelope(500, "t");
        EXPECT_EQ(build.ReadyTime(), c.expected);
        RushHungerAction hunger(Identity("u1"), nullptr, c.ready);
        hunger.AddEnvelope(500);
        EXPECT_EQ(hunger.ReadyTime(), c.expected);
    }
    // Rent collected without an envelope keeps its unset ready time; with one it is the
    // envelope time + the period.
    CollectRentAction collected(Identity("b1"), nullptr, CollectRentAction::INVALID_ULONG);
    EXPECT_EQ(collected.RentReadyTime(), CollectRentAction::INVALID_ULONG);
    collected.AddEnvelope(100);
    EXPECT_EQ(collected.RentReadyTime(), CollectRentAction::INVALID_ULONG);  // no period known
}

// --- Replays onto a town --------------------------------------------------------------------

class BuildingReplayTest : public ::testing::Test {
  protected:
    // Makes a whole game from the demo content for each test, so resource amounts and entities
    // changed by one replay don't carry over to the next.
    void SetUp() override {
        script_ = std::make_unique<TownScript>(
            Json::Parse(
                R"({"player":"p","files":{"game.json":"tests/gamestate/fixtures/game.json"},)"
                R"("steps":[{"at":0,"do":"game"}]})")
                .AsDictionary());
        script_->Run();
        // After the town's own capture, so the lines come here.
        log_ = std::make_unique<LogCapture>();
    }
    Game& TheGame() { return script_->TheGame(); }
    // Dereferences the simulation without a check, so it may be used only after SetUp has run the
    // "game" step.
    Simulation& World() { return *TheGame().simulation; }
    // A building without rent in the world under that label.
    Simulated& Building(const char* label) {
        std::shared_ptr<Blueprint> blueprint = KindBlueprints::Building();
        AddSimulatedKeys(blueprint->Invariable());
        blueprint->Invariable().SetItem("name", "Test building");
        blueprint->Invariable().SetItem("stashable", true);
        blueprint->Invariable().SetItem("flippable", true);
        blueprint->Invariable().SetItem("residents", List::Create());
        EntityPtr entity = EntityCtor(blueprint).Create(Identity(label));
        return *World().CreateSimulated(entity, nullptr, platform::Vector2(0, 0));
    }
    int32_t Amount(int32_t resource) {
        return TheGame().resourceManager->Resources().at(resource)->Amount();
    }

    // Owns the game that TheGame() and World() refer to. It is declared before the log capture and
    // so destroyed after it, which ends the captures in the reverse order of their start.
    std::unique_ptr<TownScript> script_;
    std::unique_ptr<LogCapture> log_;
};

// Over the demo content, a sale in a resource the game does not define is logged; the building
// still goes.
TEST_F(BuildingReplayTest, ASaleInAnUnknownResourceIsLoggedAndTheBuildingRemoved) {
    DictPtr state = Town();
    // The credit fails for did 999, but the building and its resident must be gone from the saved
    // town all the same.
    SellAction(Identity("b1"), CostOf({{999, 5}})).Confirm(state);
    EXPECT_EQ(Farm(state, "buildings").find("\"b1\""), std::string::npos);
    EXPECT_EQ(Farm(state, "units").find("\"u1\""), std::string::npos);
    const std::vector<std::string> errors = log_->Texts(platform::LogLevel::Error);
    // Searches for the line instead of comparing the whole list, so other errors logged since
    // SetUp don't matter.
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Invalid Resource ID Added: 999"),
              errors.end());
}

// A sale replayed onto a world loaded from a save made before it: the House, its resident and
// its obstacle tiles go and the sale is credited; a building the world lacks changes nothing.
TEST_F(BuildingReplayTest, ASaleReplayedOntoTheWorldTakesTheBuildingItsResidentAndTiles) {
    const Identity houseId("sold");
    const Identity residentId("tenant");
    EntityPtr house = TheGame().entities->Create(EntityType::BUILDING, 10, &houseId, true);
    // Time 1 is long past on the epoch clock, so the house counts as finished and not as a
    // building site.
    house->GetDecorator<ErectableDecorator>()->SetErectionCompleteTime(1);
    Simulated& building = *World().CreateSimulated(house, nullptr, platform::Vector2(60, 60));
    // Puts the house's obstacle tiles onto the terrain. The assertion below makes sure they are
    // there, as otherwise the checks for their removal would prove nothing.
    building.SetFootprint(&World(), true);
    EntityPtr tenant = TheGame().entities->Create(EntityType::RESIDENT, 201, &residentId, true);
    // The residence id is what ties the tenant to the house. Its position does not: it stands at
    // (0, 0), away from the house at (60, 60).
    tenant->GetDecorator<ResidentEntity>()->SetResidence(houseId);
    World().CreateSimulated(tenant, nullptr, platform::Vector2(0, 0));
    Terrain& terrain = *World().Terrain();
    ASSERT_TRUE(terrain.HasObstacle(3, 3));
    const int32_t coins = Amount(3);

    // Works on the running game, unlike Confirm, which writes a saved state: the objects leave the
    // world and the coins go to the resource manager.
    SellAction(houseId, CostOf({{3, 50}})).Apply(TheGame(), 0);
    EXPECT_EQ(World().FindSimulated(houseId), nullptr);
    EXPECT_EQ(World().FindSimulated(residentId), nullptr);
    // Checks the nine tiles of rows 3 to 5 and columns 3 to 5, so a footprint cleared only in part
    // would show.
    for (int32_t row = 3; row < 6; ++row)
        for (int32_t col = 3; col < 6; ++col) EXPECT_FALSE(terrain.HasObstacle(row, col));
    EXPECT_EQ(Amount(3), coins + 50);

    // The house is no longer in the world, so the same record has no effect now. The total stays
    // at coins + 50 and does not reach coins + 100.
    SellAction(houseId, CostOf({{3, 50}})).Apply(TheGame(), 0);
    EXPECT_EQ(Amount(3), coins + 50) << "nothing in the world to sell again";
}

// Over the demo content, a House (rent every 1800 s) placed back with its residents starts a new
// rent period at the record time; its resident is active again with its own hunger time.
TEST_F(BuildingReplayTest, APlacedBackHouseStartsANewRentPeriod) {
    DictPtr state = Town();
    // The list of residents makes the difference to a placement without one: the saved rent time
    // 50 gives way to the present time plus 1800, and the resident's feed_ready_time goes from 1
    // to 77.
    MoveAction(Identity("b2"), 1, 2, false, std::vector<MoveAction::ResidentInfo>{Info("u2", 77)})
        .Confirm(state);
    EXPECT_NE(Farm(state, "buildings")
                  .find(R"("rent_ready_time":)" + std::to_string(MVUtils::EpochTime() + 1800)),
              std::string::npos);
    EXPECT_NE(Farm(state, "units")
                  .find(R"("label":"u2","did":201,"residence":"b2",)"
                        R"("feed_ready_time":77,"active":true)"),
              std::string::npos);
}

// A House placed back from the inventory leaves a resident the content disables where it is:
// not in the world, and not active in the saved game.
TEST_F(BuildingReplayTest, APlacedBackHouseLeavesADisabledResidentOut) {
    const Identity houseId("b2");
    const Identity residentId("u2");
    EntityPtr house = TheGame().entities->Create(EntityType::BUILDING, 10, &houseId, true);
    house->GetDecorator<ErectableDecorator>()->SetErectionCompleteTime(1);
    // The returned pointer isn't kept. The inventory item below refers to this resident by did and
    // id.
    TheGame().entities->Create(EntityType::RESIDENT, 201, &residentId, true);
    const std::shared_ptr<Blueprint> print =
        EntityManager::GetBlueprint(EntityType::RESIDENT, 201, true);
    // The blueprint is reached through a static call and not through this game, so its old value
    // is kept here and put back after the move.
    const Value disabled = print->Invariable().Item("disabled");
    print->Invariable().SetItem("disabled", true);
    // The move takes the house out of the inventory, so it has to be stored there first, together
    // with the did and id of its resident.
    TheGame().inventory->AddItem(house, PlayerInventory::AssociatedEntities{{201, residentId}});

    DictPtr state = Town();
    MoveAction move(houseId, 1, 2, false, std::vector<MoveAction::ResidentInfo>{Info("u2", 77)});
    // The same record is replayed onto the world and then confirmed into the saved state, both
    // while the resident is disabled. The hunger time 77 must therefore not be written: the entry
    // keeps 1 and stays inactive.
    move.Apply(TheGame(), MVUtils::EpochTime());
    move.Confirm(state);
    print->Invariable().SetItem("disabled", disabled);
    EXPECT_NE(World().FindSimulated(houseId), nullptr);
    EXPECT_EQ(World().FindSimulated(residentId), nullptr);
    EXPECT_NE(Farm(state, "units")
                  .find(R"("label":"u2","did":201,"residence":"b2",)"
                        R"("feed_ready_time":1,"active":false)"),
              std::string::npos);
}

TEST_F(BuildingReplayTest, RushRecordsReplay) {
    // "rr" of a building without rent leaves it "active"; only what is affordable is paid.
    Simulated& building = Building("b1");
    const int32_t gems = Amount(2);
    // The 5 gems can be paid and are taken. With no rent to wait for, the building ends up in
    // "active" whatever ready time the record holds.
    RushRentAction(Identity("b1"), CostOf({{2, 5}}), 10).Apply(TheGame(), 0);
    EXPECT_EQ(building.Action(), EntityManager::BuildingActions->at("active").get());
    EXPECT_EQ(Amount(2), gems - 5);
    // More than the player owns. Nothing at all is taken, not even the part that could be paid, so
    // the amount is still gems - 5.
    RushRentAction(Identity("b1"), CostOf({{2, 100000}}), 10).Apply(TheGame(), 0);
    EXPECT_EQ(Amount(2), gems - 5);

    // "rrs" restocks nothing on a building that does not vend but still pays; "rh" of a
    // resident no longer in the world changes nothing.
    RushRestockAction(Identity("b1"), CostOf({{2, 1}})).Apply(TheGame(), 0);
    EXPECT_EQ(Amount(2), gems - 6);
    // A replay that doesn't find its resident charges nothing. This differs from confirming a
    // rush, where the cost is booked even without an entry.
    RushHungerAction(Identity("gone"), CostOf({{2, 1}}), 5).Apply(TheGame(), 0);
    EXPECT_EQ(Amount(2), gems - 6);
}

// A House (rent every 1800 s) whose collection is replayed starts its next period at the
// record time: "producing" while that period runs, "produced" once it is due, to the second.
TEST_F(BuildingReplayTest, ACollectedRentReplaysIntoTheStateOfItsNextPeriod) {
    struct Case {
        const char* name;
        // Seconds between the collection and its replay. The period is 1800, so 1799 leaves one
        // second to run and 1800 leaves none.
        uint64_t replayedAfter;
        const char* state;
    };
    const Case cases[] = {
        {"a second before it is due", 1799, "producing"},
        {"exactly when it is due", 1800, "produced"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a house of its own, h1 and h2, so the second replay can't find the first
        // one's building.
        const Identity id("h" + std::to_string(++n));
        Simulated& house = *World().CreateSimulated(
            TheGame().entities->Create(EntityType::BUILDING, 10, &id, true), nullptr,
            platform::Vector2(0, 0));
        // Read once and used for the ready time, the envelope and the replay time. The distance
        // between them is then exact, however long the test takes.
        const uint64_t now = MVUtils::EpochTime();
        CollectRentAction collected(id, nullptr, now + 1800);
        collected.AddEnvelope(now);
        collected.Apply(TheGame(), now + c.replayedAfter);
        // Compares addresses: the building's current action must be the very object listed in
        // BuildingActions under that name.
        EXPECT_EQ(house.Action(), EntityManager::BuildingActions->at(c.state).get());
    }
}

TEST_F(BuildingReplayTest, ExpansionReplayPurchasesStandingDebrisAndMakesLabelledLandmarks) {
    // No id is passed for the debris, so it gets one of its own, which the slot object below reads
    // back with Id().
    std::shared_ptr<Simulated> debris =
        World().CreateSimulated(TheGame().entities->Create(EntityType::DEBRIS, 301, nullptr, true),
                                nullptr, platform::Vector2(10, 10));
    // One object is already in the world under its id and the other is not. The first is to be
    // purchased, the second created under the label it carries.
    TerrainSlotObject standing{GridPosition(1, 1), 301, debris->Id()};
    TerrainSlotObject missing{GridPosition(2, 3), 401, Identity("lm-1")};
    NewExpansionAction(7, nullptr, {standing}, {missing}).Apply(TheGame(), 0);

    Simulated* landmark = World().FindSimulated(Identity("lm-1"));
    ASSERT_NE(landmark, nullptr);
    EXPECT_EQ(landmark->Entity()->DefinitionId(), 401);
    // A grid position is row, then column: (2, 3) gives x = 3 from the column and y = 2 from the
    // row.
    EXPECT_EQ(landmark->Position().x, 3.0f);
    EXPECT_EQ(landmark->Position().y, 2.0f);
    // Commands wait in the router until it routes them. Without this call the debris would have
    // none yet.
    World().Router().Route();
    ASSERT_EQ(debris->Commands().size(), 1u);
    EXPECT_EQ(debris->Commands().front()->Type(), Command::TYPE::PURCHASE);
    EXPECT_EQ(debris->Commands().front()->Sender(), debris->Id());
}

}  // namespace
}  // namespace town::test
