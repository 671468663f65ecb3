// The action log's faults: a line cut short by a stopped append, records that cannot be read,
// and appends that fail.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "gamestate/GameFixture.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "gamestate/actions/ButtonTapAction.h"
#include "platform/services/FileSystem.h"

namespace town::test {
namespace {

using platform::FileSystem;

// Button taps as the recorder writes them.
const std::string kTapA =
    R"({"ts":1,"type":"bt","target":"00000000-0000-0000-0000-000000000000","tag":"1_0",)"
    R"("button_id":"a"})";
const std::string kTapB =
    R"({"ts":2,"type":"bt","target":"00000000-0000-0000-0000-000000000000","tag":"2_1",)"
    R"("button_id":"b"})";

// The fixture feeds damaged logs through the same two steps as a game load: LoadActionList splits
// the file into JSON objects, then the buffer's constructor turns those into records. The player,
// temp folder and log capture come from GameFixture.
class PersistedActionBufferTest : public GameFixture {
  protected:
    // The path has to be the folder of player_, since LoadActionList is given only the player and
    // finds the file from it.
    void WriteLog(const std::string& text) const { temp_.Write("cache/p1/actions.json", text); }

    // The button ids of the records in the buffer, in order.
    static std::vector<std::string> Buttons(PersistedActionBuffer& buffer) {
        // The id is read back through ToDict, so a comparison also shows that the field survived
        // being read into a record.
        std::vector<std::string> ids;
        for (const auto& action : buffer.GetAllUnackedActions())
            ids.push_back(action->ToDict()->Get("button_id").AsString());
        return ids;
    }

    // A buffer over the player's log as a game load reads it.
    std::unique_ptr<PersistedActionBuffer> Load() const {
        // LoadActionList fills this beside the returned objects. The constructor takes both, so a
        // record it refuses can still be named by its line in the file, blank and damaged lines
        // included.
        std::vector<int32_t> lines;
        std::vector<DictPtr> raw = PersistedActionBuffer::LoadActionList(*player_, lines);
        return std::make_unique<PersistedActionBuffer>(*player_, raw, lines);
    }

    std::vector<std::string> Warnings() const { return log_.Texts(platform::LogLevel::Warning); }
};

// What decides is whether the text after the last line feed parses. If it does not, it is cut from
// the file with one warning; if it does, it is kept as a record and the file is left as it was.
TEST_F(PersistedActionBufferTest, ATornLastLineIsCutOffAndTheNextRecordStartsAFreshLine) {
    // Record writes to the log only with this setting on, and the second half of each case depends
    // on that write.
    StaticStateGuard::UseActionFile(true);
    struct Case {
        const char* name;
        std::string log;
        std::vector<std::string> read;
        std::string warning;  // the start of the one warning; empty: none
        std::string cut;      // the log after the load
    };
    const Case cases[] = {
        {"a torn last line",
         kTapA + "\n" + R"({"ts":2,"type":"bt","tar)",
         {"a"},
         "Cutting off the torn last action line 2: ",
         kTapA + "\n"},
        {"only a torn line", R"({"ts":2,"ty)", {}, "Cutting off the torn last action line 1: ", ""},
        {"a torn line after a blank one",
         kTapA + "\n\n{",
         {"a"},
         "Cutting off the torn last action line 3: ",
         kTapA + "\n\n"},
        {"a whole last line without its line feed",
         kTapA + "\n" + kTapB,
         {"a", "b"},
         "",
         kTapA + "\n" + kTapB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log capture outlives a case, so it is emptied here to let the warning count below
        // stand for this case alone.
        log_.ClearLines();
        WriteLog(c.log);
        std::unique_ptr<PersistedActionBuffer> buffer = Load();
        EXPECT_EQ(Buttons(*buffer), c.read);
        EXPECT_EQ(ReadCache("actions.json"), c.cut);
        const std::vector<std::string> warnings = Warnings();
        // This must stop the test on a wrong count, because warnings[0] is read next.
        ASSERT_EQ(warnings.size(), c.warning.empty() ? 0u : 1u);
        if (!c.warning.empty()) {
            EXPECT_TRUE(warnings[0].starts_with(c.warning)) << warnings[0];
        }
        // A torn tail is dropped, not kept: the file for unreadable records is not even created.
        EXPECT_EQ(ReadCache("unreadable_actions.json"), "<none>");

        // In the last case the log still ends without a line feed. Record has to start a new line
        // first, or taps b and c would run together into one line that no longer parses.
        buffer->Record(std::make_shared<ButtonTapAction>("c"));
        std::vector<std::string> recorded = c.read;
        recorded.push_back("c");
        EXPECT_EQ(Buttons(*buffer), recorded);
        // The next start reads every record, with nothing more to warn about.
        EXPECT_EQ(Buttons(*Load()), recorded);
        // Warnings() now covers both loads, so an equal count means the second load added none.
        EXPECT_EQ(Warnings().size(), warnings.size());
        EXPECT_EQ(ReadCache("actions.json").back(), '\n');
        FileSystem::DeleteFile(temp_.Join("cache/p1/actions.json"));
    }
}

// Record must write the line before it adds the action to its list. When the append throws, the
// list is then still empty and memory never holds an action that the log lacks.
TEST_F(PersistedActionBufferTest, ARecordJoinsTheListOnlyOnceItsLineIsWritten) {
    StaticStateGuard::UseActionFile(true);
    // A folder stands where the log should be: no line can be appended.
    FileSystem::CreateDirectory(temp_.Join("cache/p1/actions.json"));
    // Making a buffer does not touch the blocked path in a way that fails; the error comes only
    // with Record.
    PersistedActionBuffer blocked(*player_, {});
    // The empty id has no cache folder at all.
    PersistedActionBuffer homeless(Player(""), {});
    for (PersistedActionBuffer* buffer : {&blocked, &homeless}) {
        SCOPED_TRACE(buffer == &blocked ? "blocked" : "homeless");
        // Both causes, a path that cannot be opened and a player without a folder, reach the
        // caller as the same exception type.
        EXPECT_THROW(buffer->Record(std::make_shared<ButtonTapAction>("a")), IOException);
        EXPECT_TRUE(buffer->GetAllUnackedActions().empty());
    }
}

// Lines fail at two stages. One that is not a JSON object is reported by LoadActionList as
// "Skipping damaged"; an object that no record can be made from is reported by the constructor as
// "Setting aside". Either way the line goes to unreadable_actions.json and reading goes on.
TEST_F(PersistedActionBufferTest, UnreadableRecordsAreSetAsideAndTheRestReadOn) {
    struct Case {
        const char* name;
        std::string line;
        std::string warning;  // the start of the one warning for line 2
    };
    const Case cases[] = {
        {"a cleanup without its quest id",
         R"({"ts":1577836800,"type":"ru","target":"00000000-0000-0000-0000-000000000000","tag":null})",
         "Setting aside the unreadable action line 2: KeyNotFoundException: The given key 'did' "
         "was not present in the dictionary."},
        {"a wrong-typed field",
         R"({"ts":3,"type":"bt","target":"00000000-0000-0000-0000-000000000000","tag":null,)"
         R"("button_id":7})",
         "Setting aside the unreadable action line 2: InvalidCastException: Unable to cast object "
         "of type 'Int64' to type 'String'."},
        {"a null where a list belongs",
         R"({"ts":3,"type":"uf","target":"00000000-0000-0000-0000-000000000000","tag":null,)"
         R"("features":null})",
         "Setting aside the unreadable action line 2: NullReferenceException: Object reference "
         "not set to an instance of an object."},
        {"a resident that is no object",
         R"({"ts":3,"type":"m","target":"00000000-0000-0000-0000-0000000000a1","tag":null,"x":1,)"
         R"("y":2,"flip":false,"residents":[null]})",
         "Setting aside the unreadable action line 2: NullReferenceException: Object reference "
         "not set to an instance of an object."},
        {"an unknown type",
         R"({"ts":3,"type":"zz","target":"00000000-0000-0000-0000-000000000000","tag":null})",
         "Setting aside the unreadable action line 2: InvalidOperationException: Unknown type: zz"},
        {"no time", R"({"type":"bt","button_id":"x"})",
         "Setting aside the unreadable action line 2: KeyNotFoundException: The given key 'ts' was "
         "not present in the dictionary."},
        {"no type", R"({"ts":3,"button_id":"x"})",
         "Setting aside the unreadable action line 2: no type"},
        {"a line that is no object", "[1,2]", "Skipping damaged action line 2: not a JSON object"},
        {"two records run together", R"({"ts":2,"type":"bt","tar{"ts":3,"type":"bt"})",
         "Skipping damaged action line 2: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.ClearLines();
        // Loads add to this file, so a line left from the case before would break the exact
        // comparison below.
        FileSystem::DeleteFile(temp_.Join("cache/p1/unreadable_actions.json"));
        const std::string log = kTapA + "\n" + c.line + "\n" + kTapB + "\n";
        WriteLog(log);
        std::unique_ptr<PersistedActionBuffer> buffer;
        ASSERT_NO_THROW(buffer = Load());
        EXPECT_EQ(Buttons(*buffer), (std::vector<std::string>{"a", "b"}));
        const std::vector<std::string> warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings[0].starts_with(c.warning)) << warnings[0];
        // The line is kept byte for byte with a line feed after it, not as parsed and rewritten
        // JSON.
        EXPECT_EQ(ReadCache("unreadable_actions.json"), c.line + "\n");

        // Read again before the log is emptied, the line is set aside once; the log keeps it.
        Load();
        EXPECT_EQ(ReadCache("unreadable_actions.json"), c.line + "\n");
        // Unlike a torn tail, an unreadable line inside the log is not removed by loading.
        EXPECT_EQ(ReadCache("actions.json"), log);
    }

    // Lines set aside at different loads are kept one after the other.
    FileSystem::DeleteFile(temp_.Join("cache/p1/unreadable_actions.json"));
    // One line from each stage: cases[0] is an object refused by the constructor, cases[7] is
    // "[1,2]", refused while the lines are read. Both must add to the same file.
    for (const Case& c : {cases[0], cases[7]}) {
        // Each pass replaces the log, so by the second load the first bad line survives only in
        // the file of unreadable records.
        WriteLog(kTapA + "\n" + c.line + "\n");
        Load();
    }
    EXPECT_EQ(ReadCache("unreadable_actions.json"), cases[0].line + "\n" + cases[7].line + "\n");
}

}  // namespace
}  // namespace town::test
