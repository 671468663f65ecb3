#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "backend/core/CirrantDebug.h"
#include "foundation/Exception.h"
#include "gamestate/ButtonTapAction.h"
#include "gamestate/GameFixture.h"
#include "gamestate/PurchaseResourcesAction.h"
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
    EXPECT_EQ(Json::Write(Value(pr->ToDict())),
              R"({"ts":0,"type":"pr","target":"0a0b","tag":null,"resources":{"3":100},)"
              R"("rmt_cost":{"2":5}})");
    // A record without a target writes the all-zero text.
    EXPECT_EQ(ButtonTapAction("b").ToDict()->Get("target").AsString(), Identity::kNullText);

    try {
        Action::FromDict(Parse(R"({"type":"zz","ts":0})"));
        FAIL();
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Unknown type: zz");
    }
    // A code whose record type is not built yet reads as unknown.
    EXPECT_THROW(Action::FromDict(Parse(R"({"type":"np","ts":0})")), InvalidOperationException);
    EXPECT_EQ(Action::FromDict(Parse(R"({"ts":0})")), nullptr);
    EXPECT_THROW(Action::FromDict(Parse(R"({"type":"bt","button_id":"x"})")),
                 KeyNotFoundException);  // "ts" is required

    // Stored envelope kept, counter unmoved; no tag reads as null.
    const std::string first = Action::NextTag(7);
    auto read = Action::FromDict(Parse(R"({"type":"bt","ts":42,"tag":"42_9","button_id":"x"})"));
    EXPECT_EQ(read->Time(), 42u);
    EXPECT_EQ(read->Tag(), "42_9");
    const std::string second = Action::NextTag(7);
    EXPECT_EQ(std::stoi(second.substr(2)), std::stoi(first.substr(2)) + 1);
    auto untagged = Action::FromDict(Parse(R"({"type":"bt","ts":1,"button_id":"x"})"));
    EXPECT_EQ(untagged->Tag(), std::nullopt);

    // The registry: 67 codes, from "nb" to "tra".
    const auto& rows = Action::TypeRegistry();
    ASSERT_EQ(rows.size(), 67u);
    EXPECT_STREQ(rows.front().code, "nb");
    EXPECT_STREQ(rows.back().code, "tra");
}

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
        EXPECT_EQ(failure == "Unknown type: " + std::string(row.code), !row.reader) << failure;
    }
}

TEST_F(RecordRegistryTest, GetTimeFollowsTheSetting) {
    ButtonTapAction tap("b");
    tap.AddEnvelope(5);
    EXPECT_GE(tap.GetTime(), MVUtils::EpochTime() - 1);
    StaticStateGuard::UseActionFile(true);
    EXPECT_EQ(tap.GetTime(), 5u);
}

class ActionLogTest : public GameFixture {
  protected:
    std::string File() const { return temp_.Join("cache/p1/actions.json"); }
};

TEST_F(ActionLogTest, RecordsOnlyWithTheActionFile) {
    std::vector<DictPtr> none = PersistedActionBuffer::LoadActionList(*player_);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(ReadCache("actions.json"), "");  // created empty
    PersistedActionBuffer buffer(*player_, none);

    auto tap = std::make_shared<ButtonTapAction>("a");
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
        EXPECT_EQ(lines[i]->Keys()[0], "ts");
        EXPECT_EQ(lines[i]->Get("button_id").AsString(),
                  std::string(1, static_cast<char>('a' + i)));
    }

    std::vector<PersistedActionBuffer::ActionPtr> copy = buffer.GetAllUnackedActions();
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

    // A record without "type" is skipped by the buffer; an unknown code fails it.
    lines.push_back(Parse(R"({"ts":1})"));
    EXPECT_EQ(PersistedActionBuffer(*player_, lines).GetAllUnackedActions().size(), 2u);
    lines.push_back(Parse(R"({"type":"zz","ts":1})"));
    EXPECT_THROW(PersistedActionBuffer(*player_, lines), InvalidOperationException);
}

TEST_F(ActionLogTest, AFolderNamedActionsJsonIsAWarning) {
    platform::FileSystem::CreateDirectory(File());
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
