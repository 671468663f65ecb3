/*
 * Tests what steps of different kinds share: reading and writing the common keys, the factory's
 * answer when it has no kind to build, and the tracker a quest makes from a step. PlainStep adds
 * no keys of its own, so its JSON shows the shared ones alone. Written steps are compared as exact
 * text, which makes key order part of the check.
 */
#include <gtest/gtest.h>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "guidance/SessionActionFactory.h"
#include "guidance/SessionActionTracker.h"
#include "quests/ConditionFactory.h"
#include "quests/ConstantCondition.h"
#include "quests/DumbCondition.h"
#include "quests/Quest.h"

namespace town::test {
namespace {

DictPtr Dict(const std::string& json) { return Json::Parse(json).AsDictionary(); }

// A kind of step with only the shared keys, as every kind reads them first.
class PlainStep : public SessionActionDefinition {
  public:
    // Parse fills the step after construction, so an error in the keys, such as a missing type,
    // leaves Make as an exception. The 4 is the id the tests read back.
    static std::shared_ptr<PlainStep> Make(const std::string& json) {
        auto step = std::make_shared<PlainStep>();
        step->Parse(Dict(json), 4, std::make_shared<ConstantCondition>(1, true),
                    std::make_shared<DumbCondition>(0), 42);
        return step;
    }
};

TEST(SessionActionDefinitionTest, TheSharedKeysReadAndWriteInTheirOrder) {
    struct Case {
        const char* json;
        const char* saved;
        bool defaultEnd;
    };
    // In the second row failproof 2 is read as a flag and saved as 1, and the end condition gains
    // its default count of 1.
    const Case cases[] = {
        {R"({"type":"text_prompt"})",
         R"({"type":"text_prompt","sound":null,"postpone":0.0,"failproof":0})", true},
        {R"({"type":"text_prompt","failproof":2,"sound":"Beep","postpone":1.5,)"
         R"("end_conditions":{"type":"button_tap","id":3,"button_id":"ok"}})",
         R"({"type":"text_prompt","sound":"Beep","postpone":1.5,"end_conditions":)"
         R"({"type":"button_tap","id":3,"count":1,"button_id":"ok"},"failproof":1})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto step = PlainStep::Make(c.json);
        EXPECT_EQ(Json::Write(Value(step->ToDict())), c.saved);
        EXPECT_EQ(step->UsingDefaultSucceedConditions(), c.defaultEnd);
        EXPECT_EQ(step->Id(), 4u);
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(step->ToString().rfind("SessionActionDefinition:(id=4, type=text_prompt, ", 0),
                  0u);
    }
    EXPECT_THROW(PlainStep::Make(R"({"sound":"Beep"})"), Exception);
}

TEST(SessionActionDefinitionTest, TheFactoryBuildsNoUnknownKindOfStep) {
    auto always = std::make_shared<ConstantCondition>(1, true);
    // An unknown type, a missing type and a null dictionary each give null here, without an
    // exception.
    EXPECT_EQ(SessionActionFactory::Create(Dict(R"({"type":"no_such_step"})"), always, 7, 0),
              nullptr);
    EXPECT_EQ(SessionActionFactory::Create(Dict(R"({"sound":"Beep"})"), always), nullptr);
    EXPECT_EQ(SessionActionFactory::Create(nullptr, always), nullptr);
}

TEST(SessionActionDefinitionTest, AQuestTrackerWaitsOnTheStepsOwnStart) {
    auto step = PlainStep::Make(R"({"type":"text_prompt"})");
    auto tracker = Quest::InstantiateSessionAction(step);
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->Definition(), step);
    // Compares pointers: the tracker holds the step's own condition object.
    EXPECT_EQ(tracker->StartConditions(), step->StartConditions());
    EXPECT_EQ(Quest::InstantiateSessionAction(nullptr), nullptr);
    // A null step gives a null tracker through Quest, but the tracker's constructor refuses it.
    EXPECT_THROW(SessionActionTracker(nullptr), ArgumentException);
}

}  // namespace
}  // namespace town::test
