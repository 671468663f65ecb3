// Steps built by keyword: the shared keys as each kind reads them, ids, slaves, and a step whose
// dictionary lacks a key it needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Json.h"
#include "foundation/ServiceRegistry.h"
#include "guidance/GuidanceStepService.h"
#include "guidance/LockInput.h"
#include "guidance/SessionActionFactory.h"
#include "guidance/SessionActionTracker.h"
#include "quests/ConstantCondition.h"
#include "quests/DumbCondition.h"
#include "quests/QuestDefinition.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

DictPtr Dict(const std::string& json) { return Json::Parse(json).AsDictionary(); }

// Passes the id explicitly, so a call without one builds a step with id 0 and does not draw on the
// factory's counter.
SessionActionDefinitionPtr Build(const std::string& json, uint32_t id = 0) {
    return SessionActionFactory::Create(Dict(json), std::make_shared<ConstantCondition>(0, true), 0,
                                        id);
}

TEST(SessionActionFactoryTest, TheSharedKeysReadAsEachKindOfStepKeepsThem) {
    struct Case {
        const char* json;
        bool failproof;
        const char* sound;  // null: none
        float postpone;
        bool defaultEnd;
        const char* saved;
    };
    // Any failproof number but 0 reads as true and is saved as 1, so the 2 of the second row does
    // not come back. In the last row the step's own end condition turns defaultEnd off and is
    // saved between postpone and failproof, with its default count of 1 filled in.
    const Case cases[] = {
        {R"({"type":"lock_input"})", false, nullptr, 0.0f, true,
         R"({"type":"lock_input","sound":null,"postpone":0.0,"failproof":0})"},
        {R"({"type":"lock_input","failproof":2})", true, nullptr, 0.0f, true,
         R"({"type":"lock_input","sound":null,"postpone":0.0,"failproof":1})"},
        {R"({"type":"lock_input","failproof":0,"sound":"Accept","postpone":1.5})", false, "Accept",
         1.5f, true, R"({"type":"lock_input","sound":"Accept","postpone":1.5,"failproof":0})"},
        {R"({"type":"lock_input","end_conditions":{"type":"button_tap","id":2,"button_id":"B"}})",
         false, nullptr, 0.0f, false,
         R"({"type":"lock_input","sound":null,"postpone":0.0,"end_conditions":)"
         R"({"type":"button_tap","id":2,"count":1,"button_id":"B"},"failproof":0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const SessionActionDefinitionPtr step = Build(c.json, 7);
        // Checks that the keyword chose the right class. The cast also gives null for a null step,
        // so the test stops here before the step is used.
        ASSERT_NE(std::dynamic_pointer_cast<const LockInput>(step), nullptr);
        EXPECT_EQ(step->Id(), 7u);
        EXPECT_EQ(step->Type(), "lock_input");
        EXPECT_EQ(step->IsFailproof(), c.failproof);
        // A step without a sound holds no value, which this comparison keeps apart from an empty
        // string.
        EXPECT_EQ(step->Sound(), c.sound ? std::optional<std::string>(c.sound) : std::nullopt);
        EXPECT_FLOAT_EQ(step->Postpone(), c.postpone);
        EXPECT_EQ(step->UsingDefaultSucceedConditions(), c.defaultEnd);
        EXPECT_EQ(step->Slave(), nullptr);
        EXPECT_EQ(Json::Write(Value(step->ToDict())), c.saved);
        // Written and read again, a step writes the same.
        EXPECT_EQ(Json::Write(Value(Build(Json::Write(Value(step->ToDict())))->ToDict())), c.saved);
    }
}

TEST(SessionActionFactoryTest, KeywordsWithoutAKindOfStepGiveNone) {
    for (const char* json :
         {R"({"type":"no_such_step"})", R"({"type":"nope"})", R"({})", R"({"sound":"Accept"})"}) {
        SCOPED_TRACE(json);
        EXPECT_EQ(Build(json), nullptr);
    }
    // Called directly, because Build parses a text first and cannot pass on a null dictionary.
    EXPECT_EQ(SessionActionFactory::Create(nullptr, std::make_shared<ConstantCondition>(0, true)),
              nullptr);
}

// Leaving out the last two arguments takes the id from the factory's counter; giving an id
// bypasses it.
TEST(SessionActionFactoryTest, TheCounterNumbersUnlockStepsAndQuestStepsKeepTheirId) {
    const DictPtr data = Dict(R"({"type":"lock_input"})");
    auto always = std::make_shared<ConstantCondition>(0, true);
    const SessionActionDefinitionPtr first = SessionActionFactory::Create(data, always);
    const SessionActionDefinitionPtr second = SessionActionFactory::Create(data, always);
    // Compared with the first step and not with a fixed number, since the test cannot know how far
    // the counter has already run.
    EXPECT_EQ(second->Id(), first->Id() + 1);
    // An explicit 0 is kept as the id and is not taken to mean that none was given.
    EXPECT_EQ(SessionActionFactory::Create(data, always, 12, 0)->Id(), 0u);
}

// The master is built with id 5 and a constant start condition. Its slave takes neither: it gets
// id 0 and a DumbCondition.
TEST(SessionActionFactoryTest, ASlaveIsBuiltWithAnUndecidedStartAndIdZero) {
    const SessionActionDefinitionPtr step =
        Build(R"({"type":"lock_input","slave":{"type":"lock_input","sound":"Beep"}})", 5);
    ASSERT_NE(step->Slave(), nullptr);
    EXPECT_EQ(step->Slave()->Id(), 0u);
    EXPECT_EQ(step->Slave()->Sound(), "Beep");
    EXPECT_NE(std::dynamic_pointer_cast<const DumbCondition>(step->Slave()->StartConditions()),
              nullptr);
    // The master writes its slave as a nested dictionary in the same form as a step of its own,
    // with the defaults filled in.
    EXPECT_EQ(Json::Write(step->ToDict()->Get("slave")),
              R"({"type":"lock_input","sound":"Beep","postpone":0.0,"failproof":0})");
}

TEST(SessionActionFactoryTest, AMissingRequiredKeyIsLoggedAndBuildsNothing) {
    struct Case {
        const char* json;
        const char* logged;
    };
    // The logged text names the kind of step and the missing key. The second row shows that other
    // valid keys make no difference.
    const Case cases[] = {
        {R"({"type":"array"})", "Session action array: missing key actions"},
        {R"({"type":"sequence","postpone":1})", "Session action sequence: missing key actions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each row, so that a message logged by the row before cannot satisfy
        // this one.
        LogCapture log;
        EXPECT_EQ(Build(c.json), nullptr);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.logged));
    }
    // Inside a step, only the broken member is left out.
    LogCapture log;
    const SessionActionDefinitionPtr step =
        Build(R"({"type":"lock_input","slave":{"type":"array"}})");
    ASSERT_NE(step, nullptr);
    // The master is built although its slave lacks "actions". The slave is simply null, so code
    // that uses Slave() has to expect that.
    EXPECT_EQ(step->Slave(), nullptr);
}

TEST(SessionActionFactoryTest, AQuestWithABrokenStepStillLoadsWithoutIt) {
    ASSERT_NE(ServiceRegistry<GuidanceStepService>::Installed(), nullptr);
    LogCapture log;
    // The session_actions array has no "actions" key and is broken, while the sequence under
    // post_session_actions has an empty list, which is valid.
    const auto quest = QuestDefinition::FromDict(Dict(R"({"did": 42, "dialog_package_did": 1,
        "name": "Welcome",
        "start": {"conditions": {"type": "constant", "id": 1, "value": 1}},
        "end": {"conditions": {"type": "button_tap", "id": 2, "button_id": "go"}},
        "session_actions": {"type": "array", "sound": "Accept"},
        "post_session_actions": {"type": "sequence", "actions": []},
        "reward": null})"));
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->SessionActions(), nullptr);
    // The second group is there, so the null above comes from the broken step and not from the
    // quest building no steps at all.
    ASSERT_NE(quest->PostSessionActions(), nullptr);
    EXPECT_EQ(quest->PostSessionActions()->Type(), "sequence");
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error, "Session action array: missing key actions"));
}

}  // namespace
}  // namespace town::test
