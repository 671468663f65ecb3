// Rewards written into the saved game, and given to the live game, over the demo content.
#include <gtest/gtest.h>

#include "economy/rewards/RewardManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/PlayerInventory.h"
#include "support/TestTown.h"
#include "support/TownScript.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {
namespace {

RewardPtr RewardOf(const std::string& json) {
    return Reward::FromDict(Json::Parse(json).AsDictionary());
}

// Returns the dictionary inside the state, not a copy, so a test can also use it to put values in
// before a reward is applied.
DictPtr Farm(const DictPtr& state) { return state->Get("farm").AsDictionary(); }

class RewardManagerTest : public ::testing::Test {
  protected:
    // No test names this member, but ApplyToGameState takes no blueprints as an argument, so they
    // have to be in place while it runs.
    test::TestTown town;  // the demo blueprints: cottage 30 rents every 3600 s
    DictPtr state = Json::Parse(R"({"farm":{"resources":[]}})").AsDictionary();
};

TEST_F(RewardManagerTest, AnUnplacedRewardBuildingIsSavedPerInstance) {
    // The building is finished and activated at this time, and its rent is ready one period later:
    // 1577836800 + 3600 = 1577840400.
    const uint64_t t = 1577836800;
    RewardPtr reward = RewardOf(R"({"buildings":{"30":2},"building_labels":{"30":["c1","c2"]}})");
    RewardManager::ApplyToGameState(reward, t, state);
    // The label is a marker to be replaced below; the null x and y say that the building is not
    // placed yet.
    const std::string entry = R"({"did":30,"extensions":33,"label":"L","x":null,"y":null,)"
                              R"("flip":false,"build_finish_time":1577836800,)"
                              R"("activated_time":1577836800,"rent_ready_time":1577840400})";
    std::string expected = "[" + entry + "," + entry + "]";
    // find returns the first marker left, so the first call fills entry one and the second call
    // entry two. Labels are thus expected in the order the reward lists them.
    expected.replace(expected.find("\"L\""), 3, "\"c1\"");
    expected.replace(expected.find("\"L\""), 3, "\"c2\"");
    EXPECT_EQ(Json::Write(Farm(state)->Get("buildings")), expected);

    // With a position the live placement saves it: nothing is written here.
    DictPtr placed = Json::Parse(R"({"farm":{}})").AsDictionary();
    RewardManager::ApplyToGameState(
        RewardOf(R"({"buildings":{"30":1},"building_positions":{"30":{"x":1,"y":2}}})"), t, placed);
    // The list is not even created, as opposed to being left empty.
    EXPECT_EQ(Farm(placed)->Find("buildings"), nullptr);
}

TEST_F(RewardManagerTest, UnlockListsGainOnlyDidsNotYetListed) {
    // With 1001 already saved, the reward's 1001 is skipped and its double 1002 is added once. The
    // lists for movies and costumes do not exist yet and are made on demand.
    Farm(state)->Set("recipes", Json::Parse("[1001]"));
    RewardManager::ApplyToGameState(
        RewardOf(R"({"recipes":[1001,1002,1002],"movies":[7],"costumes":[4,4]})"), 0, state);
    EXPECT_EQ(Json::Write(Farm(state)->Get("recipes")), "[1001,1002]");
    EXPECT_EQ(Json::Write(Farm(state)->Get("movies")), "[7]");
    EXPECT_EQ(Json::Write(Farm(state)->Get("costumes")), "[4]");
}

TEST_F(RewardManagerTest, ABuildingWithoutBlueprintOrLabelsIsRefusedNamingTheDid) {
    // The label is supplied so that the missing blueprint is the one reason to refuse.
    EXPECT_THROW(
        RewardManager::ApplyToGameState(
            RewardOf(R"({"buildings":{"999":1},"building_labels":{"999":["x"]}})"), 0, state),
        KeyNotFoundException);
    try {
        RewardManager::ApplyToGameState(
            RewardOf(R"({"buildings":{"30":2},"building_labels":{"30":["only"]}})"), 0, state);
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(std::string(e.what()), "The reward has fewer labels than buildings of did 30");
    }
}

// A building given to the live game starts with its kind's crafting slots (-1 without a table).
TEST(RewardApplyTest, RewardBuildingsStartWithTheirInitialCraftingSlots) {
    test::TownScript script(
        Json::Parse(R"({"player":"p","files":{"game.json":"tests/gamestate/fixtures/game.json"},)"
                    R"("steps":[{"at":0,"do":"game"}]})")
            .AsDictionary());
    // The script's step brings the game up from the saved file, so it has to run before the game
    // is fetched.
    script.Run();
    Game& game = script.TheGame();
    game.ApplyReward(RewardOf(R"({"buildings":{"20":1,"30":1},)"
                              R"("building_labels":{"20":["bakery"],"30":["cottage"]}})"),
                     100, false);
    std::map<int32_t, int32_t> slots;
    // The map takes in the whole inventory, so an item of any other did in the fixture's saved
    // game would break the comparison.
    for (const KXInventoryItem& item : game.inventory->GetItems())
        slots[item.entity->DefinitionId()] = item.entity->GetDecorator<BuildingEntity>()->Slots();
    EXPECT_EQ(slots, (std::map<int32_t, int32_t>{{20, 2}, {30, -1}}));
}

}  // namespace
}  // namespace town
