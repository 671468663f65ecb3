// Every guidance step the shipped quest files hold is built, down to each member of a group: a
// step of an unknown kind or with a missing key would leave its quest without guidance.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "guidance/SessionActionCollection.h"
#include "guidance/SessionActionFactory.h"
#include "quests/ConstantCondition.h"
#include "support/EngineFixture.h"

namespace town::test {
namespace {

std::string Shipped(const std::string& relative) {
    return MVUtils::ReadAllText(std::string(TOWN_SOURCE_DIR) + "/content/StreamingAssets/" +
                                relative);
}

// The step of the dictionary and, for a group, each member, checked against its dictionary.
void ExpectBuilt(const DictPtr& data, const std::string& where) {
    SCOPED_TRACE(where);
    auto step =
        SessionActionFactory::Create(data, std::make_shared<ConstantCondition>(0, true), 0, 0);
    ASSERT_NE(step, nullptr) << Json::Write(Value(data));
    if (auto group = std::dynamic_pointer_cast<const SessionActionCollection>(step)) {
        const ListPtr members = data->Get("actions").AsList();
        ASSERT_EQ(group->Collection().size(), members->Count());
        for (size_t k = 0; k < members->Count(); ++k)
            ExpectBuilt((*members)[k].AsDictionary(), where + " member " + std::to_string(k));
    }
}

// The steps' template visuals are made in a scene, never shown.
class ShippedStepsTest : public EngineFixture {};

TEST_F(ShippedStepsTest, EveryStepOfTheShippedQuestsIsBuilt) {
    const DictPtr files = Json::Parse(Shipped("sa_file.json")).AsDictionary();
    int steps = 0;
    std::vector<std::string> names;
    std::stringstream listed(files->Get("Quests").AsString());
    for (std::string name; std::getline(listed, name, ',');) names.push_back(name);
    // The first-run tutorial is written with the content but not yet in the list the game loads.
    if (std::find(names.begin(), names.end(), "tutorial_quests.json") == names.end())
        names.push_back("tutorial_quests.json");
    for (const std::string& file : names) {
        const ListPtr quests = Json::Parse(Shipped("Quests/" + file)).AsList();
        for (const Value& quest : *quests) {
            const DictPtr data = quest.AsDictionary();
            for (const char* key : {"session_actions", "post_session_actions"}) {
                const Value* step = data->Find(key);
                if (!step || step->IsNull()) continue;
                ExpectBuilt(step->AsDictionary(),
                            file + " " + data->Get("did").ToString() + " " + key);
                ++steps;
            }
        }
    }
    EXPECT_GT(steps, 0);  // the demo's tutorial at least
}

}  // namespace
}  // namespace town::test
