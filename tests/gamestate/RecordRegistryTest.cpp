/*
 * Checks the JSON form of recorded actions, the table that maps type codes to readers, and the log
 * file that holds them. FromDict takes the code from "type", finds its row and lets that row's
 * reader build the action, failing with an exception when the data does not fit. Two tests walk
 * the whole table, so a new row is covered as soon as it is added. The log tests then follow an
 * action from Record to the file, back through LoadActionList and out again with Flush and
 * DestroyCache.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "backend/core/CirrantDebug.h"
#include "foundation/Exception.h"
#include "gamestate/GameFixture.h"
#include "gamestate/actions/ButtonTapAction.h"
#include "gamestate/actions/PurchaseResourcesAction.h"
#include "platform/services/FileSystem.h"

namespace town::test {
namespace {

using Action = PersistedActionBuffer::PersistedAction;

DictPtr Parse(const std::string& json) { return Json::Parse(json).AsDictionary(); }

class RecordRegistryTest : public GameFixture {};

TEST_F(RecordRegistryTest, EnvelopeAndRegistryReads) {
    const Identity id("0a0b");
    auto pr = std::make_shared<PurchaseResourcesAction>(
        id, 5, std::make_shared<Cost>(std::make_shared<AmountMap>(AmountMap{{3, 100}})));
    // The whole text is compared, so key order counts as well. No envelope was added yet, which
    // leaves the time at 0 and the tag null; the price of 5 is written under "2" in rmt_cost.
    EXPECT_EQ(Json::Write(Value(pr->ToDict())),
              R"({"ts":0,"type":"pr","target":"0a0b","tag":null,"resources":{"3":100},)"
              R"("rmt_cost":{"2":5}})");
    // A record without a target writes the all-zero text.
    EXPECT_EQ(ButtonTapAction("b").ToDict()->Get("target").AsString(), Identity::kNullText);

    // Caught by hand because the message is checked too, not just the type; FAIL covers the case
    // where nothing is thrown.
    try {
        Action::FromDict(Parse(R"({"type":"zz","ts":0})"));
        FAIL();
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Unknown type: zz");
    }
    // A missing type gives null, while a missing time throws. Callers of FromDict have to handle
    // both.
    EXPECT_EQ(Action::FromDict(Parse(R"({"ts":0})")), nullptr);
    EXPECT_THROW(Action::FromDict(Parse(R"({"type":"bt","button_id":"x"})")),
                 KeyNotFoundException);  // "ts" is required

    // Stored envelope kept, counter unmoved; no tag reads as null.
    const std::string first = Action::NextTag(7);
    auto read = Action::FromDict(Parse(R"({"type":"bt","ts":42,"tag":"42_9","button_id":"x"})"));
    EXPECT_EQ(read->Time(), 42u);
    EXPECT_EQ(read->Tag(), "42_9");
    const std::string second = Action::NextTag(7);
    // The tag is the time, an underscore and a counter. Dropping two characters removes "7_",
    // which works because the time has one digit. A step of exactly one proves that reading the
    // stored record took no number from the counter.
    EXPECT_EQ(std::stoi(second.substr(2)), std::stoi(first.substr(2)) + 1);
    auto untagged = Action::FromDict(Parse(R"({"type":"bt","ts":1,"button_id":"x"})"));
    EXPECT_EQ(untagged->Tag(), std::nullopt);

    // The registry: 67 codes, from "nb" to "tra".
    const auto& rows = Action::TypeRegistry();
    // The count is pinned, so adding or removing a code means changing this test too.
    ASSERT_EQ(rows.size(), 67u);
    EXPECT_STREQ(rows.front().code, "nb");
    EXPECT_STREQ(rows.back().code, "tra");
}

// The data holds only a time and the code, so many readers may fail for want of a field. That is
// accepted; only the "Unknown type" message is tied to a row without a reader.
TEST_F(RecordRegistryTest, EveryRegisteredCodeFindsItsOwnRow) {
    // Only a code without a reader reads as unknown; a reader may still refuse the bare data.
    for (const Action::Row& row : Action::TypeRegistry()) {
        SCOPED_TRACE(row.code);
        std::string failure;
        try {
            Action::FromDict(Parse(std::string(R"({"ts":0,"type":")") + row.code + R"("})"));
        } catch (const Exception& error) {
            failure = error.what();
        }
        // Holds in both directions: a row with a reader must not report its code as unknown, and a
        // row without one must.
        EXPECT_EQ(failure == "Unknown type: " + std::string(row.code), !row.reader) << failure;
    }
}

// Every reader meets each key it may read as missing or of a wrong kind and either reads a
// record or fails with an error the action log can set the record aside for; none may crash.
TEST_F(RecordRegistryTest, EveryReaderMeetsBrokenFieldsWithAnError) {
    // Every key some reader reads, each with a value of the kind most readers expect.
    const DictPtr fields = Parse(R"({
        "target":"00000000-0000-0000-0000-0000000000a1","tag":"1_0",
        "entityId":"00000000-0000-0000-0000-0000000000a1","definitionId":10,
        "simType":"building","dropID":"00000000-0000-0000-0000-0000000000d1",
        "id":"00000000-0000-0000-0000-0000000000b1","did":10,"button_id":"b",
        "building_unlocks":[10],"features":["f"],"costume_did":1,"level":2,"slots":1,
        "match_bonus":{"resources":{"3":5}},"reward":{"resources":{"3":5}},
        "cost":{"3":10},"rush_cost":{"2":1},"clear_rush_cost":{"2":1},"rmt_cost":{"2":1},
        "resources":{"3":100},"residents":[{"id":"00000000-0000-0000-0000-0000000000b1",
        "did":201,"hungry_at":5}],"residentId":"00000000-0000-0000-0000-0000000000b1",
        "residentDid":201,"residentHungryTime":5,"completeTime":5,"completion_time":5,
        "hungerPeriod":5,"hungerResourceId":3,"prevHungerResourceId":3,"hideExpiresAt":5,
        "build_complete_time":5,"x":1,"y":2,"flip":false,"built":true,"blueprint":"house",
        "extensions":0,"buildCompleteTime":5,"debris":[],"landmarks":[],
        "wish_product_id":3,"prev_wish_product_id":3,"wish_expires_at":5,
        "path":[{"row":1,"col":2}],"redemption_offer":"o","general_restock":5,
        "special_restock":5,"general_instances":{},"special_instances":{},
        "jelly_count":1,"recipe_count":1,"expiration":5,"ready_time":5,"slot_id":1,
        "rentReadyTime":5,"rent_ready_time":5,"resident_did":201,
        "resident_id":"00000000-0000-0000-0000-0000000000b1","building_did":10,
        "building_id":"00000000-0000-0000-0000-0000000000a1","persist_name":"p",
        "next_treasure_time":5,"time":5,"persistName":"p","var_name":"v","variable":5,
        "upgradeCompleteTime":5,"upgradeLevel":1,"upgraded":false,"upgrade_complete_time":5,
        "entityType":1,"recipe_id":1,"special":false,"count":1,"start_time":5,
        "condition_type":"start","condition_ids":[],"building_labels":{},"questdef":{},
        "task_invariable":{"did":1,"start_time":5,"complete_time":6},
        "task_completion_count":1,"micro_event_invariable":{"did":1}})");
    // Values of the wrong kind, or of the right kind with broken insides.
    const ListPtr broken = Json::Parse(R"([null,"x",-1,1.5,true,[],[null],["x"],{},{"0":null},
        {"resources":null},{"3":"x"},18446744073709551615])")
                               .AsList();
    // The time and type are not among these keys. They are set separately below and stay intact,
    // so each read gets as far as the row's reader.
    const std::vector<std::string> keys = fields->Keys();
    for (const Action::Row& row : Action::TypeRegistry()) {
        if (!row.reader) continue;
        SCOPED_TRACE(row.code);
        // Writing and parsing again gives each code its own nested lists and dictionaries instead
        // of sharing those of fields.
        DictPtr data = Parse(Json::Write(Value(fields)));
        data->Set("ts", 1);
        data->Set("type", row.code);
        // Captures data by reference, so each call reads whatever state the loops below have left
        // it in.
        const auto read = [&](const std::string& key, const char* as) {
            try {
                Action::FromDict(data);
            } catch (const std::exception&) {
            } catch (...) {
                // Only something not derived from std::exception lands here. The key and the value
                // used are named, as the trace shows just the code.
                ADD_FAILURE() << key << " as " << as << ": not an error";
            }
        };
        // One key is broken at a time while the others stay whole. Each is read 14 times, once
        // missing and once for each of the 13 broken values.
        for (const std::string& key : keys) {
            const Value kept = data->Get(key);
            data->Remove(key);
            read(key, "missing");
            for (const Value& value : *broken) {
                data->Set(key, value);
                read(key, Json::Write(value).c_str());
            }
            // Put back before the next key, or failures would pile up and hide what a later key
            // does.
            data->Set(key, kept);
        }
    }
}

// The stored time counts only with the action file on; otherwise the current time is given.
TEST_F(RecordRegistryTest, GetTimeFollowsTheSetting) {
    ButtonTapAction tap("b");
    tap.AddEnvelope(5);
    // The one second of slack covers the clock moving on between the two calls.
    EXPECT_GE(tap.GetTime(), MVUtils::EpochTime() - 1);
    StaticStateGuard::UseActionFile(true);
    EXPECT_EQ(tap.GetTime(), 5u);
}

class ActionLogTest : public GameFixture {
  protected:
    std::string File() const { return temp_.Join("cache/p1/actions.json"); }
};

// Follows the log through its whole life, first with the setting off and then on.
TEST_F(ActionLogTest, RecordsOnlyWithTheActionFile) {
    std::vector<DictPtr> none = PersistedActionBuffer::LoadActionList(*player_);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(ReadCache("actions.json"), "");  // created empty
    PersistedActionBuffer buffer(*player_, none);

    auto tap = std::make_shared<ButtonTapAction>("a");
    // With the setting off this tap is not written, gets no time or tag, and does not join the
    // list either: the buffer holds three actions further down, not four.
    buffer.Record(tap);
    EXPECT_EQ(ReadCache("actions.json"), "");
    EXPECT_EQ(tap->Time(), 0u);
    EXPECT_EQ(tap->Tag(), std::nullopt);

    StaticStateGuard::UseActionFile(true);
    for (const char* name : {"a", "b", "c"}) buffer.Record(std::make_shared<ButtonTapAction>(name));
    const std::string text = ReadCache("actions.json");
    std::vector<DictPtr> lines = PersistedActionBuffer::LoadActionList(*player_);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(text.back(), '\n');
    for (size_t i = 0; i < 3; ++i) {
        // The time is the first key of each written line.
        EXPECT_EQ(lines[i]->Keys()[0], "ts");
        EXPECT_EQ(lines[i]->Get("button_id").AsString(),
                  std::string(1, static_cast<char>('a' + i)));
    }

    // The vector keeps its actions after the buffer is emptied, so a caller can go on using what
    // it took before a flush.
    std::vector<PersistedActionBuffer::ActionPtr> copy = buffer.GetAllUnackedActions();
    // Flush empties the list and the file but leaves the file in place; removing it takes
    // DestroyCache.
    buffer.Flush();
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_TRUE(buffer.GetAllUnackedActions().empty());
    EXPECT_EQ(ReadCache("actions.json"), "");
    buffer.DestroyCache();
    EXPECT_FALSE(platform::FileSystem::Exists(File()));
}

TEST_F(ActionLogTest, ReadingSkipsBlankAndDamagedLines) {
    temp_.Write("cache/p1/actions.json", R"({"type":"bt","ts":1,"button_id":"a"})"
                                         "\n\n[1,2]\n{broken\n"
                                         R"({"type":"bt","ts":2,"button_id":"b"})");
    std::vector<DictPtr> lines = PersistedActionBuffer::LoadActionList(*player_);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->Get("button_id").AsString(), "b");
    const std::vector<std::string> warnings = log_.Texts(platform::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "Skipping damaged action line 3: not a JSON object");
    EXPECT_TRUE(warnings[1].starts_with("Skipping damaged action line 4: ")) << warnings[1];

    // A record without "type" is skipped by the buffer, and so is an unknown code.
    lines.push_back(Parse(R"({"ts":1})"));
    // The list has three objects and the buffer keeps two. LoadActionList only asks for a JSON
    // object; whether it makes a record is settled here.
    EXPECT_EQ(PersistedActionBuffer(*player_, lines).GetAllUnackedActions().size(), 2u);
    lines.push_back(Parse(R"({"type":"zz","ts":1})"));
    EXPECT_EQ(PersistedActionBuffer(*player_, lines).GetAllUnackedActions().size(), 2u);
}

// A log that cannot be opened as a file gives an empty list and a logged line, not an exception.
TEST_F(ActionLogTest, AFolderNamedActionsJsonIsAWarning) {
    platform::FileSystem::CreateDirectory(File());
    // Switched on just around the load and off again after it, since the setting is static.
    CirrantDebug::EnableLogToConsole(true);
    EXPECT_TRUE(PersistedActionBuffer::LoadActionList(*player_).empty());
    CirrantDebug::EnableLogToConsole(false);
    bool warned = false;
    for (const auto& line : log_.Lines())
        if (line.text.find("No Action File Found: ") != std::string::npos) warned = true;
    EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace town::test
