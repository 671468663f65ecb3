// The action log's faults: a line cut short by a stopped append, and appends that fail.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "gamestate/ButtonTapAction.h"
#include "gamestate/GameFixture.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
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

class PersistedActionBufferTest : public GameFixture {
  protected:
    void WriteLog(const std::string& text) const { temp_.Write("cache/p1/actions.json", text); }

    // The button ids of the records in the buffer, in order.
    static std::vector<std::string> Buttons(PersistedActionBuffer& buffer) {
        std::vector<std::string> ids;
        for (const auto& action : buffer.GetAllUnackedActions())
            ids.push_back(action->ToDict()->Get("button_id").AsString());
        return ids;
    }

    // A buffer over the player's log as a game load reads it.
    std::unique_ptr<PersistedActionBuffer> Load() const {
        return std::make_unique<PersistedActionBuffer>(
            *player_, PersistedActionBuffer::LoadActionList(*player_));
    }

    std::vector<std::string> Warnings() const { return log_.Texts(platform::LogLevel::Warning); }
};

TEST_F(PersistedActionBufferTest, ATornLastLineIsCutOffAndTheNextRecordStartsAFreshLine) {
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
        log_.ClearLines();
        WriteLog(c.log);
        std::unique_ptr<PersistedActionBuffer> buffer = Load();
        EXPECT_EQ(Buttons(*buffer), c.read);
        EXPECT_EQ(ReadCache("actions.json"), c.cut);
        const std::vector<std::string> warnings = Warnings();
        ASSERT_EQ(warnings.size(), c.warning.empty() ? 0u : 1u);
        if (!c.warning.empty()) {
            EXPECT_TRUE(warnings[0].starts_with(c.warning)) << warnings[0];
        }

        buffer->Record(std::make_shared<ButtonTapAction>("c"));
        std::vector<std::string> recorded = c.read;
        recorded.push_back("c");
        EXPECT_EQ(Buttons(*buffer), recorded);
        // The next start reads every record, with nothing more to warn about.
        EXPECT_EQ(Buttons(*Load()), recorded);
        EXPECT_EQ(Warnings().size(), warnings.size());
        EXPECT_EQ(ReadCache("actions.json").back(), '\n');
        FileSystem::DeleteFile(temp_.Join("cache/p1/actions.json"));
    }
}

TEST_F(PersistedActionBufferTest, ARecordJoinsTheListOnlyOnceItsLineIsWritten) {
    StaticStateGuard::UseActionFile(true);
    // A folder stands where the log should be: no line can be appended.
    FileSystem::CreateDirectory(temp_.Join("cache/p1/actions.json"));
    PersistedActionBuffer blocked(*player_, {});
    // The empty id has no cache folder at all.
    PersistedActionBuffer homeless(Player(""), {});
    for (PersistedActionBuffer* buffer : {&blocked, &homeless}) {
        SCOPED_TRACE(buffer == &blocked ? "blocked" : "homeless");
        EXPECT_THROW(buffer->Record(std::make_shared<ButtonTapAction>("a")), IOException);
        EXPECT_TRUE(buffer->GetAllUnackedActions().empty());
    }
}

}  // namespace
}  // namespace town::test
