// A new town from the start sheets: the sheet walk into start data, and the game state made of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "content/StaticContentLoader.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gamestate/InitialGame.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "support/DatabaseFixture.h"
#include "support/TestTown.h"
#include "world/simulation/entities/Entity.h"

namespace town::test {
namespace {

DictPtr Parse(const std::string& json) { return Json::Parse(json).AsDictionary(); }
// The written text keeps the order of keys, so comparing it checks their order along with their
// values.
std::string Text(const Value& value) { return Json::Write(value); }

class InitialGameSheetsTest : public DatabaseFixture {};

// Follows rows from three sheets into one dictionary. Rows are grouped into lists by their type,
// and columns that hold a "no value" marker leave their key out of the entry.
TEST_F(InitialGameSheetsTest, TheSheetsBecomeStartDataInKeyOrder) {
    // Keys 0, 1, 3, 4, 5: the gap at 2 lengthens the walk so the last row is still read. Rows
    // of type "n/a" or none add nothing and make no list.
    AddSheet("InitialBlueprints",
             "i_id,s_type,i_did,s_label,i_flip,i_position x,i_position y,i_extensions,s_residence\n"
             "i,s,i,s,i,i,i,i,s\n"
             "0,buildings,10,house,1,60,60,-1,n/a\n"
             "1,units,201,gardener,0,-1,-1,-1,house\n"
             "3,n/a,40,skipped,0,0,0,-1,n/a\n"
             "4,buildings,60,oven,0,100,0,64,\n"
             "5,,40,untyped,0,0,0,-1,n/a\n");
    // Only the earned amount has a column; the purchased and spent amounts are filled in as 0.
    // Entries keep row order, so id 3 comes before id 2.
    AddSheet("InitialResources", "i_id,i_did,i_amount earned\ni,i,i\n0,3,500\n1,2,20\n");
    // The two expansions are split by other rows but still share one list, [1,2], which stands
    // where its type first appeared.
    AddSheet("InitialUnlocks",
             "i_id,s_type,i_did\ni,s,i\n0,expansions,1\n1,n/a,5\n2,recipes,1001\n3,expansions,2\n");
    // The sheets have to be added before this call, and a failed load would make everything after
    // it meaningless.
    ASSERT_TRUE(Load());

    DictPtr start = InitialGame::LoadInitialGameFromSpreads(db_);
    // A -1 drops the key while 0 is a real value: the gardener at -1,-1 gets no x or y, but the
    // oven keeps "y":0. Likewise the house loses its -1 extensions and the oven keeps 64. A
    // residence of "n/a" or an empty one is left out too.
    EXPECT_EQ(Text(start),
              R"({"type":"init",)"
              R"("buildings":[{"did":10,"label":"house","flip":true,"x":60,"y":60},)"
              R"({"did":60,"label":"oven","flip":false,"x":100,"y":0,"extensions":64}],)"
              R"("units":[{"did":201,"label":"gardener","flip":false,"residence":"house"}],)"
              R"("resources":[{"id":3,"amount_earned":500,"amount_purchased":0,"amount_spent":0},)"
              R"({"id":2,"amount_earned":20,"amount_purchased":0,"amount_spent":0}],)"
              R"("paths":[],"expansions":[1,2],"recipes":[1001]})");
    // The sheet that is not there is logged and still leaves its (empty) list.
    EXPECT_TRUE(log_.Contains(platform::LogLevel::Error,
                              "Cannot find database with sheet name: InitialPaths"));

    // A database without data gives the bare start data and logs nothing.
    log_.ClearLines();
    // This manager has had nothing loaded, which is a different case from a loaded database that
    // lacks one sheet.
    DatabaseManager empty;
    EXPECT_EQ(Text(InitialGame::LoadInitialGameFromSpreads(empty)), R"({"type":"init"})");
    // The lines were cleared above because the missing paths sheet had already logged an error
    // during the first conversion.
    EXPECT_TRUE(log_.Texts(platform::LogLevel::Error).empty());
}

class InitialGameTest : public ::testing::Test {
  protected:
    // Runs generation on handwritten start data against the demo content. The entities it makes
    // stay registered in the shared manager, so a test can look them up by label afterwards.
    DictPtr Generate(const std::string& start) {
        return InitialGame::Generate(Entities(), *town_.Loader().TheResourceManager(),
                                     Parse(start));
    }
    EntityManager& Entities() { return *town_.Loader().TheEntityManager(); }

    TestTown town_;  // the demo content, the clock at 1577836800
};

TEST_F(InitialGameTest, TheDemoSheetsMakeTheStarterTown) {
    // Without a start argument, the start data comes from the loaded demo sheets.
    DictPtr state = InitialGame::Generate(Entities(), *town_.Loader().TheResourceManager());
    // A new town starts with its buildings finished and its unit ready to be fed, so these times
    // all equal the clock. The first rent is due at 1577836800 + 1800 = 1577838600.
    const std::string now = "1577836800";
    // Used three times: as the building's label, as the unit's residence, and as the key for the
    // entity lookup below. The link between unit and house rests on the texts being the same.
    const std::string house = "1a2b3c4d-0000-4000-8000-000000000010";
    // The whole state is compared as one text, so an added, dropped or reordered key fails here. A
    // change to the demo sheets has to be carried over into this text.
    EXPECT_EQ(
        Text(state),
        R"({"playtime":{"level":1,"wts_start":)" + now + R"(,"last":)" + now +
            R"(,"time_at":0},"farm":{)"
            // The House rents every 1800 s.
            R"("buildings":[{"did":10,"extensions":32,"label":")" +
            house + R"(","x":60,"y":60,"flip":false,"activated_time":)" + now +
            R"(,"build_finish_time":)" + now +
            R"(,"rent_ready_time":1577838600},)"
            // The trade post that auto quests hand their goods in at.
            R"({"did":1018,"extensions":32,"label":"1a2b3c4d-0000-4000-8000-000000001018",)"
            R"("x":60,"y":400,"flip":false,"activated_time":)" +
            now + R"(,"build_finish_time":)" + now +
            R"(,"rent_ready_time":null}],)"
            R"("debris":[{"did":301,"label":"1a2b3c4d-0000-4000-8000-000000000301","x":180,"y":60}],)"
            R"("units":[{"did":201,"label":"1a2b3c4d-0000-4000-8000-000000000201","residence":")" +
            house + R"(","feed_ready_time":)" + now +
            R"(,"fullness_length":90,"waiting":false,"active":true}],)"
            R"("resources":[{"did":2,"name":"Gems","amount_earned":20,"amount_spent":0,"amount_purchased":0},)"
            R"({"did":3,"name":"Coins","amount_earned":500,"amount_spent":0,"amount_purchased":0},)"
            R"({"did":4,"name":"Level","amount_earned":1,"amount_spent":0,"amount_purchased":0},)"
            R"({"did":102,"name":"Apple","amount_earned":10,"amount_spent":0,"amount_purchased":0}],)"
            R"("tasks":[],"quests":[],"generated_quest_definition":[],)"
            R"("pavement":[{"col":0,"row":11},{"col":1,"row":11},{"col":2,"row":11},)"
            R"({"col":3,"row":11},{"col":4,"row":11}],)"
            R"("expansions":[1],"recipes":[1001,502,1002,1004,1005,1006,1007,1008,1009],"crafts":[],"movies":[1,2],"drop_pickups":[],)"
            R"("last_action":null},"dialogs":[],"protocol_version":2})");
    // The start building's entity is registered under its label, uncounted.
    EntityPtr entity = Entities().GetEntity(Identity(house));
    EXPECT_EQ(entity->DefinitionId(), 10);

    // The game model takes it as it takes a loaded save.
    auto player = std::make_shared<Player>("newcomer");
    // The list of saved actions is empty, so the amounts checked below come from the generated
    // state alone. The buffer is moved into the game and must not be used after that.
    auto buffer = std::make_unique<PersistedActionBuffer>(*player, std::vector<DictPtr>{});
    Game game(nullptr, state, player, town_.Loader(), std::move(buffer), nullptr);
    // The state holds 500 earned with nothing spent or purchased, so the balance equals the earned
    // amount.
    EXPECT_EQ(game.resourceManager->Query(3), 500);
    EXPECT_EQ(game.resourceManager->PlayerLevelAmount(), 1);
}

TEST_F(InitialGameTest, EachListIsWrittenInItsSavedFormAndMissingPartsFail) {
    // Shared by the cases whose point lies elsewhere, so that a missing list cannot be the reason
    // they fail. Debris and paths are not here because generation accepts start data without them.
    const std::string lists = R"("resources":[],"expansions":[],"recipes":[],"movies":[])";
    // A building without rent has a null ready time; extensions add the building flag, and
    // the entity has every flag; optional lists the start data lacks are empty.
    DictPtr state =
        Generate(R"({"buildings":[{"did":40,"label":"bed","flip":true,"x":1,"y":2},)"
                 R"({"did":60,"label":"oven","flip":false,"x":3,"y":4,"extensions":64}],)"
                 R"("units":[{"did":201,"label":"u","residence":"bed","waiting":true}],)"
                 R"("quests":[7],)" +
                 lists + "}");
    DictPtr farm = state->Get("farm").AsDictionary();
    // Entries keep the order of the start data, so index 0 is the bed and index 1 the oven.
    DictPtr bed = farm->Get("buildings").AsList()->Get(0).AsDictionary();
    DictPtr oven = farm->Get("buildings").AsList()->Get(1).AsDictionary();
    EXPECT_TRUE(bed->Get("rent_ready_time").IsNull());
    // The bed's entry gives no extensions, so the building flag stands alone as 32. The oven gives
    // 64, and 64 | 32 = 96.
    EXPECT_EQ(bed->Get("extensions").AsUInt32(), 32u);
    EXPECT_EQ(oven->Get("extensions").AsUInt32(), 96u);
    // The mask keeps the check to the two flags 32 and 64; the entity may have others besides.
    EXPECT_EQ(static_cast<int32_t>(Entities().GetEntity(Identity("oven"))->AllTypes()) & 96, 96);
    // A start entry's own "waiting" is kept.
    EXPECT_TRUE(farm->Get("units").AsList()->Get(0).AsDictionary()->Get("waiting").AsBool());
    // The start data gives a bare quest id, 7, and the saved form is a full record: started at the
    // current clock, not completed, with no conditions met yet.
    EXPECT_EQ(Text(farm->Get("quests")),
              R"([{"did":7,"start_time":1577836800,"completion_time":null,"reminded":false,)"
              R"("conditions":{"met_start_condition_ids":[],"met_end_condition_ids":[]}}])");
    EXPECT_EQ(Text(farm->Get("debris")), "[]");
    EXPECT_EQ(Text(farm->Get("pavement")), "[]");
    // Absent altogether, unlike debris and pavement, which are written as empty lists.
    EXPECT_FALSE(state->ContainsKey("variables"));

    struct Case {
        const char* name;
        std::string start;
    };
    // Each case breaks one thing: a required list is left out, an entry lacks a required key, or,
    // in the last, a resource id has no definition.
    const Case failures[] = {
        {"no buildings", "{" + lists + "}"},
        {"no movies", R"({"buildings":[],"resources":[],"expansions":[],"recipes":[]})"},
        {"no resources", R"({"buildings":[],"expansions":[],"recipes":[],"movies":[]})"},
        {"building without y",
         R"({"buildings":[{"did":40,"label":"b","flip":false,"x":1}],)" + lists + "}"},
        {"debris without x",
         R"({"buildings":[],"debris":[{"did":301,"label":"r","flip":false,"y":1}],)" + lists + "}"},
        {"resident without residence",
         R"({"buildings":[],"units":[{"did":201,"label":"u","flip":false}],)" + lists + "}"},
        {"unknown resource",
         R"({"buildings":[],"resources":[{"id":999,"amount_earned":1}],"expansions":[],)"
         R"("recipes":[],"movies":[]})"},
    };
    for (const Case& c : failures) {
        // Names the case in any failure message, since all of them run through the same check.
        SCOPED_TRACE(c.name);
        // A missing key and an unknown resource must both surface as this one exception type; a
        // different type fails the test as well.
        EXPECT_THROW(Generate(c.start), KeyNotFoundException);
    }
}

}  // namespace
}  // namespace town::test
