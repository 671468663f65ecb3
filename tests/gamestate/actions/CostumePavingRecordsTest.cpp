// The resident-spawn, costume and paving records: their saved forms, reading them back and
// their confirmation into the saved town.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/actions/ChangeCostumeAction.h"
#include "gamestate/actions/PaveAction.h"
#include "gamestate/actions/RecordsFixture.h"
#include "gamestate/actions/SpawnResidentAction.h"
#include "gamestate/actions/UnlockCostumeAction.h"
#include "platform/services/FileSystem.h"

namespace town::test {
namespace {

// An amount of resource 3, the only resource that the saved town below lists.
CostPtr Coins(int32_t amount) {
    auto map = std::make_shared<AmountMap>();
    (*map)[3] = amount;
    return std::make_shared<Cost>(map);
}

// Each pair is row, then column, and the tiles keep the given order, which the saved path and the
// stored pavement both show.
std::vector<PaveAction::PaveElement> Tiles(std::initializer_list<std::pair<int32_t, int32_t>> rc) {
    std::vector<PaveAction::PaveElement> tiles;
    for (const auto& [row, col] : rc) tiles.emplace_back(GridPosition(row, col));
    return tiles;
}

// The Gardener "u1" (201) at home in "b1"; costume 301 unlocked; paths A (1,1) and C (3,3).
DictPtr Town() {
    // Parsed anew on each call, because Confirm changes the state in place. It has no
    // "last_action", so the tests can tell whether a record writes one.
    return Json::Parse(R"({"farm":{
        "units":[{"did":201,"label":"u1","residence":"b1"}],
        "costumes":[301],
        "pavement":[{"col":1,"row":1},{"col":3,"row":3}],
        "resources":[{"did":3,"amount_earned":100,"amount_spent":0}]},
        "playtime":{"level":1,"wts_start":0,"last":4900,"time_at":10}})")
        .AsDictionary();
}

// Gives a farm key as JSON text, with "<absent>" for a missing key to keep it apart from null.
std::string At(const DictPtr& state, const std::string& key) {
    const Value* value = state->Get("farm").AsDictionary()->Find(key);
    return value ? Json::Write(*value) : "<absent>";
}

class CostumePavingRecordsTest : public RecordsFixture {};

// Checks three things in turn: the exact text of each record, the same texts read from an action
// file, and the keys without which reading fails.
TEST_F(CostumePavingRecordsTest, SavedFormsAreExactAndReadBack) {
    // The part of the envelope that is the same for the records made here without a target or a
    // tag.
    const std::string null = R"("target":"00000000-0000-0000-0000-000000000000","tag":null,)";
    const std::vector<SavedForm> cases = {
        {"sr", [] { return std::make_shared<SpawnResidentAction>(201, "u1", 10, "b1"); },
         R"({"ts":0,"type":"sr",)" + null +
             R"("resident_did":201,"resident_id":"u1","building_did":10,"building_id":"b1"})"},
        {"sr without identities",
         [] { return std::make_shared<SpawnResidentAction>(201, std::nullopt, 10, std::nullopt); },
         R"({"ts":0,"type":"sr",)" + null +
             R"("resident_did":201,"resident_id":null,"building_did":10,"building_id":null})"},
        {"uc", [] { return std::make_shared<UnlockCostumeAction>(303); },
         R"({"ts":0,"type":"uc",)" + null + R"("costume_did":303})"},
        {"cca",
         [] {
             auto record = std::make_shared<ChangeCostumeAction>(Identity("u1"), 303);
             // Fills the record with the three world-object fields, which appear in the saved form
             // before the costume. They are required on reading, so a record saved without them
             // could not be read back.
             record->DropTargetDataFromDict(
                 Json::Parse(R"({"entityId":"u1","definitionId":201,"simType":"resident"})")
                     .AsDictionary());
             return record;
         },
         R"({"ts":0,"type":"cca","target":"u1","tag":null,"entityId":"u1","definitionId":201,)"
         R"("simType":"resident","costume_did":303})"},
        {"np",
         [] {
             // Row 1, column 2 is written as "col":2,"row":1: the saved path names the column
             // first.
             return std::make_shared<PaveAction>(Identity("pave1"), Tiles({{1, 2}, {4, 5}}),
                                                 Coins(20));
         },
         R"({"ts":0,"type":"np","target":"pave1","tag":null,)"
         R"("path":[{"col":2,"row":1},{"col":5,"row":4}],"cost":{"3":20}})"},
    };
    ExpectSavedFormsReadBack(cases);
    // Logged a line each in "actions.json", they are read back as they were written.
    std::string log;
    for (const SavedForm& c : cases) log += c.expected + "\n";
    // The directory is made before the file is written into it. The path has to be the one from
    // which player_ loads its actions.
    platform::FileSystem::CreateDirectory(temp_.Join("cache/p1"));
    ASSERT_TRUE(platform::FileSystem::WriteAllText(temp_.Join("cache/p1/actions.json"), log));
    PersistedActionBuffer buffer(*player_, PersistedActionBuffer::LoadActionList(*player_));
    const std::vector<ActionPtr> logged = buffer.GetAllUnackedActions();
    // Stops here on a wrong count, as the loop below uses one index for both lists.
    ASSERT_EQ(logged.size(), cases.size());
    // Writing each record again and comparing the text covers its fields and also the order of the
    // log.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Json::Write(Value(logged[i]->ToDict())), cases[i].expected);
    // The numbers, the target, the world-object fields, the path and the cost are required.
    ExpectRequiredKeysMissing(
        {R"({"type":"sr","ts":0,"resident_did":201})", R"({"type":"sr","ts":0,"building_did":10})",
         R"({"type":"uc","ts":0})", R"({"type":"cca","ts":0,"target":"u1","costume_did":303})",
         R"({"type":"cca","ts":0,"target":"u1","entityId":"u1","definitionId":201,)"
         R"("simType":"resident"})",
         R"({"type":"np","ts":0,"target":"p","cost":{}})",
         R"({"type":"np","ts":0,"target":"p","path":[]})"});
}

TEST_F(CostumePavingRecordsTest, ConfirmWritesTheSavedTown) {
    struct Case {
        const char* name;
        std::function<ActionPtr()> record;
        const char* key;
        const char* expected;
    };
    // The expected text is the whole value of the key and not a part of it, so entries that should
    // stay untouched are checked too.
    const Case cases[] = {
        {"sr for a saved did leaves the units",
         [] { return std::make_shared<SpawnResidentAction>(201, "other", 10, "b2"); }, "units",
         R"([{"did":201,"label":"u1","residence":"b1"}])"},
        {"sr for a new did adds it, hungry now",
         [] { return std::make_shared<SpawnResidentAction>(202, "u2", 11, "b2"); }, "units",
         R"([{"did":201,"label":"u1","residence":"b1"},{"did":202,"label":"u2",)"
         R"("residence":"b2","feed_ready_time":5000,"waiting":false,"active":true}])"},
        {"uc adds a new costume", [] { return std::make_shared<UnlockCostumeAction>(303); },
         "costumes", "[301,303]"},
        {"uc of a held costume", [] { return std::make_shared<UnlockCostumeAction>(301); },
         "costumes", "[301]"},
        {"cca dresses the saved resident",
         [] { return std::make_shared<ChangeCostumeAction>(Identity("u1"), 303); }, "units",
         R"([{"did":201,"label":"u1","residence":"b1","costume_did":303}])"},
        {"cca without a saved resident",
         [] { return std::make_shared<ChangeCostumeAction>(Identity("gone"), 303); }, "units",
         R"([{"did":201,"label":"u1","residence":"b1"}])"},
        // Stored [A, C] paved with [A, B] gives [C, B].
        {"np keeps the symmetric difference",
         [] {
             // A (1,1) is in both lists and goes, C (3,3) is only stored and stays, and B (2,2) is
             // only in the record and is added at the end.
             return std::make_shared<PaveAction>(Identity("p"), Tiles({{1, 1}, {2, 2}}), Coins(20));
         },
         "pavement", R"([{"row":3,"col":3},{"row":2,"col":2}])"},
        {"np spends its cost",
         [] {
             return std::make_shared<PaveAction>(Identity("p"), Tiles({{1, 1}, {2, 2}}), Coins(20));
         },
         "resources", R"([{"did":3,"amount_earned":100,"amount_spent":20}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DictPtr state = Town();
        c.record()->Confirm(state);
        EXPECT_EQ(At(state, c.key), c.expected);
        // The key is missing from Town() and must still read as null after Confirm.
        EXPECT_TRUE(state->Get("farm").AsDictionary()->Get("last_action").IsNull());
    }

    // Without a "costumes" list "uc" makes it; a second unlock of the did (also after the state
    // was written out and read again) leaves it alone.
    DictPtr bare = Json::Parse(R"({"farm":{}})").AsDictionary();
    UnlockCostumeAction(303).Confirm(bare);
    // Written out and parsed again, so the did is looked up among numbers as they come from a
    // saved file and not just as Confirm left them.
    DictPtr reread = Json::Parse(Json::Write(Value(bare))).AsDictionary();
    UnlockCostumeAction(303).Confirm(reread);
    EXPECT_EQ(At(reread, "costumes"), "[303]");
    // A paving record confirms its path once: the matched tiles have left it.
    DictPtr state = Town();
    PaveAction twice(Identity("p"), Tiles({{1, 1}, {2, 2}}), nullptr);
    twice.Confirm(state);
    // The path started with two tiles. (1,1) matched a stored tile and was taken out of the record
    // itself, which leaves (2,2), so a record should be confirmed once only.
    EXPECT_EQ(twice.Path().size(), 1u);
    DictPtr unpaved =
        Json::Parse(R"({"farm":{},"playtime":{"last":0,"time_at":0}})").AsDictionary();
    // The farm has neither pavement nor resources. The list is made from the path, and the null
    // cost means that nothing has to be charged.
    PaveAction(Identity("p"), Tiles({{2, 2}}), nullptr).Confirm(unpaved);
    EXPECT_EQ(At(unpaved, "pavement"), R"([{"row":2,"col":2}])");
}

TEST_F(CostumePavingRecordsTest, TriggersOfTheRecords) {
    const DictPtr data = Dictionary::Create();
    const TriggerPtr pave = PaveAction(Identity("p"), Tiles({{1, 1}}), nullptr).CreateTrigger(data);
    ASSERT_TRUE(pave);
    EXPECT_EQ(pave->Type(), "PaveAction");
    EXPECT_EQ(Json::Write(Value(pave->Data())), R"({"pave_type":1})");
    // The target is read from the concrete Trigger, hence the cast. A paving trigger has none,
    // although its record was given the identity "p".
    EXPECT_FALSE(std::dynamic_pointer_cast<Trigger>(pave)->Target());
    EXPECT_EQ(SpawnResidentAction(201, "u1", 10, "b1").CreateTrigger(data)->Type(),
              "SpawnResidentAction");
    // An unlock has nothing to report and returns the shared null trigger, which is compared by
    // address.
    EXPECT_EQ(UnlockCostumeAction(303).CreateTrigger(data), Trigger::Null());
    // The pickup trigger's name is "ChangeCostume", without the "Action" that ends the trigger
    // types above.
    EXPECT_EQ(ChangeCostumeAction(Identity("u1"), 303).PickupTriggerType(), "ChangeCostume");
}

}  // namespace
}  // namespace town::test
