/*
 * Checks how a saved game's JSON is brought from format 0 to format 2, both through the migrator
 * and by running its steps alone. Save texts are parsed, changed in place and written back, so the
 * expectations compare whole JSON texts, member order included. A step that returns false has
 * logged its reason and may leave its work half done, yet the migrator carries on and raises the
 * format. A missing step or an action without a type ends in an exception instead. Captured log
 * lines tell the failing cases apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "services/sync/CirrantSaveMigration.h"
#include "services/sync/GamestateMigrator.h"
#include "services/sync/ResourceAmountsMigration.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

DictPtr Parse(const std::string& json) { return Json::Parse(json).AsDictionary(); }
std::string Text(const DictPtr& dict) { return Json::Write(Value(dict)); }

// A save of format 0: one resource amount and a building's dotted craft key.
const char* const kFormat0 = R"({"farm":{"resources":[{"did":3,"amount":150}],)"
                             R"("buildings":[{"did":10,"craft.rewards":{"101":2}}]}})";

class GamestateMigratorTest : public ::testing::Test {
  protected:
    // Migrates the text; the result status and the migrated text.
    std::pair<int32_t, std::string> Migrate(const std::string& json,
                                            const std::vector<DictPtr>& actions = {}) {
        // The migrator edits this dictionary in place and reports through the status argument, so
        // the text written below is the migrated save.
        DictPtr state = Parse(json);
        int32_t status = 0;
        GamestateMigrator().Migrate(state, actions, nullptr, nullptr, status);
        return {status, Text(state)};
    }
    bool ErrorLogged(const std::string& line) const {
        return log_.Contains(platform::LogLevel::Error, line);
    }

    LogCapture log_;
};

// The first step (0 to 1) splits the resource amounts and the second (1 to 2) renames the craft
// key, so a save at version 1 gets the rename alone. A save without a version is treated as format
// 0, and a newer one keeps both its farm and its version.
TEST_F(GamestateMigratorTest, RunsTheStepsAfterTheSavedFormatInOrder) {
    EXPECT_EQ(GamestateMigrator::CURRENT_VERSION(), 2);
    struct Case {
        const char* name;
        std::string version;  // the "protocol_version" member, empty for none
        int32_t status;
        const char* farm;  // the migrated farm
        int32_t version_after;
    };
    const char* const both =
        R"({"resources":[{"did":3,"amount_earned":150,"amount_spent":0,"amount_purchased":0}],)"
        R"("buildings":[{"did":10,"craft_rewards":{"101":2}}]})";
    const char* const craftsOnly =
        R"({"resources":[{"did":3,"amount":150}],"buildings":[{"did":10,"craft_rewards":{"101":2}}]})";
    const char* const unchanged =
        R"({"resources":[{"did":3,"amount":150}],"buildings":[{"did":10,"craft.rewards":{"101":2}}]})";
    const Case cases[] = {
        {"no version", "", GamestateMigrator::STATUS_MIGRATION_PERFORMED, both, 2},
        {"version 0", "0", GamestateMigrator::STATUS_MIGRATION_PERFORMED, both, 2},
        {"version 1", "1", GamestateMigrator::STATUS_MIGRATION_PERFORMED, craftsOnly, 2},
        {"current", "2", GamestateMigrator::STATUS_NO_MIGRATION_PERFORMED, unchanged, 2},
        {"newer", "3", GamestateMigrator::STATUS_CANNOT_MIGRATE_NEWER_PROTOCOL, unchanged, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string json = kFormat0;
        // The closing brace of the format 0 text is cut off and the member added behind the farm:
        // for "1" the text ends in ,"protocol_version":1}.
        if (!c.version.empty())
            json = json.substr(0, json.size() - 1) + R"(,"protocol_version":)" + c.version + "}";
        auto [status, migrated] = Migrate(json);
        EXPECT_EQ(status, c.status);
        DictPtr state = Parse(migrated);
        // The version is a sibling of the farm, so the farm is compared by itself and the version
        // checked separately.
        EXPECT_EQ(Text(state->Get("farm").AsDictionary()), c.farm);
        EXPECT_EQ(GamestateMigrator::GetProtocolVersion(state), c.version_after);
    }
    // The console line gives the target format by its name, not by its number.
    EXPECT_NE(LogCapture::ConsoleLog().find(
                  "Migrating gamestate to protocol version CIRRANT_SAVE_MIGRATION"),
              std::string::npos);

    // A format below 0 has no step to make its next one.
    DictPtr negative = Parse(R"({"farm":{},"protocol_version":-1})");
    int32_t status = 0;
    EXPECT_THROW(GamestateMigrator().Migrate(negative, {}, nullptr, nullptr, status),
                 KeyNotFoundException);
}

// The step works entry by entry and undoes nothing when it stops. An entry with amount_earned but
// neither amount nor the other counters does not pass as the new form; it fails as missing its
// amount.
TEST_F(GamestateMigratorTest, ResourceAmountsBecomeThreeCountersUntilAnEntryFails) {
    struct Case {
        const char* resources;  // farm "resources" before
        const char* after;      // and after the step
        bool completed;
        const char* error;  // the error line, empty for none
    };
    const Case cases[] = {
        {R"([{"did":3,"amount":150}])",
         R"([{"did":3,"amount_earned":150,"amount_spent":0,"amount_purchased":0}])", true, ""},
        // Already in the new form: left alone.
        {R"([{"did":3,"amount_earned":7,"amount_spent":1,"amount_purchased":2}])",
         R"([{"did":3,"amount_earned":7,"amount_spent":1,"amount_purchased":2}])", true, ""},
        // A fractional amount stops the step; the entry before it stays rewritten.
        {R"([{"did":2,"amount":5},{"did":3,"amount":1.5},{"did":4,"amount":6}])",
         R"([{"did":2,"amount_earned":5,"amount_spent":0,"amount_purchased":0},)"
         R"({"did":3,"amount":1.5},{"did":4,"amount":6}])",
         false, "Resource amount is not int"},
        {R"([{"did":3,"amount_earned":7}])", R"([{"did":3,"amount_earned":7}])", false,
         "Resource is missing amount"},
        {R"([null])", R"([null])", false, "Resource is not a dictionary"},
        {R"([[1]])", R"([[1]])", false, "Resource is not a dictionary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources);
        // Two cases expect the same line, "Resource is not a dictionary". Without clearing, the
        // second could pass on the line left by the first.
        log_.ClearLines();
        DictPtr state = Parse(std::string(R"({"farm":{"resources":)") + c.resources + "}}");
        EXPECT_EQ(ResourceAmountsMigration().MigrateGamestate(state, nullptr), c.completed);
        EXPECT_EQ(Json::Write(state->Get("farm").AsDictionary()->Get("resources")), c.after);
        if (*c.error) {
            EXPECT_TRUE(ErrorLogged(c.error));
        }
    }

    // The format is raised even though the step stopped.
    auto [status, migrated] = Migrate(R"({"farm":{"resources":[{"amount":0.5}],"buildings":[]}})");
    // The amount 0.5 stops the resource step, but the result is still reported as performed at
    // format 2. A later run sees the current version and does nothing, so such an entry stays in
    // its old form.
    EXPECT_EQ(status, GamestateMigrator::STATUS_MIGRATION_PERFORMED);
    EXPECT_EQ(GamestateMigrator::GetProtocolVersion(Parse(migrated)), 2);
}

// The checks go from the outside in: farm present, farm a dictionary, list present, list of the
// right type. The first one to fail gives the error line.
TEST_F(GamestateMigratorTest, EachStepRefusesAFarmItCannotReadWithItsErrorLine) {
    struct Case {
        const char* state;
        const char* resourcesError;
        const char* buildingsError;
    };
    const Case cases[] = {
        {R"({})", "Unable to access farm", "Unable to access farm"},
        {R"({"farm":[]})", "Farm is not a dictionary", "Farm is not a dictionary"},
        {R"({"farm":null})", "Farm is not a dictionary", "Farm is not a dictionary"},
        {R"({"farm":{}})", "Farm is missing resources", "Farm is missing buildings"},
        {R"({"farm":{"resources":{},"buildings":5}})", "Resources is not a list",
         "Buildings is not a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        log_.ClearLines();
        EXPECT_FALSE(ResourceAmountsMigration().MigrateGamestate(Parse(c.state), nullptr));
        EXPECT_TRUE(ErrorLogged(c.resourcesError));
        // In the first three cases both steps log the same text, so the resource step's line must
        // be gone before the building step is checked.
        log_.ClearLines();
        EXPECT_FALSE(CirrantSaveMigration().MigrateGamestate(Parse(c.state), nullptr));
        EXPECT_TRUE(ErrorLogged(c.buildingsError));
        // The loader still gets a current format.
        auto [status, migrated] = Migrate(c.state);
        // Even a save without any farm comes out marked as format 2.
        EXPECT_EQ(status, GamestateMigrator::STATUS_MIGRATION_PERFORMED);
        EXPECT_EQ(GamestateMigrator::GetProtocolVersion(Parse(migrated)), 2);
    }
}

// The value moves to the new key whatever its type, here the list [5]. The bare 7 is passed over
// and the step still succeeds, unlike the resource step, which stops at an entry that is not a
// dictionary.
TEST_F(GamestateMigratorTest, OnlyANonNullCraftRewardKeyIsRenamed) {
    DictPtr state = Parse(R"({"farm":{"buildings":[{"did":1},{"did":2,"craft.rewards":null},)"
                          R"({"did":3,"craft.rewards":[5]},7,{"did":4,"craft_rewards":1}]}})");
    EXPECT_TRUE(CirrantSaveMigration().MigrateGamestate(state, nullptr));
    EXPECT_EQ(Json::Write(state->Get("farm").AsDictionary()->Get("buildings")),
              R"([{"did":1},{"did":2,"craft.rewards":null},{"did":3,"craft_rewards":[5]},7,)"
              R"({"did":4,"craft_rewards":1}])");
}

// A step that rewrites the actions of one type.
class TagActions : public Migration {
  public:
    // The registered handler holds a pointer to this object, so a copy would go on counting in the
    // original. Writing the running count into the action shows the order in which actions were
    // handled.
    TagActions() {
        RegisterActionMigrationDelegate("bt", [this](const DictPtr& action, const auto*) {
            action->Set("migrated", ++count);
            return true;
        });
    }
    // Leaves the save alone and reports success, so that the action handling is tested by itself.
    bool MigrateGamestate(const DictPtr&, const StaticContentLoader*) override { return true; }
    int count = 0;
};

// Of the four actions the two "bt" ones are rewritten, "m" has no handler and stays as it was, and
// the third has no type. That failure is held back until the list is finished, so the fourth
// action still gets count 2.
TEST_F(GamestateMigratorTest, ActionsAreRewrittenByTypeAndOneWithoutTypeFailsAfterTheWalk) {
    TagActions step;
    std::vector<DictPtr> actions = {Parse(R"({"type":"bt"})"), Parse(R"({"type":"m"})"),
                                    Parse(R"({"ts":1})"), Parse(R"({"type":"bt"})")};
    EXPECT_THROW(step.MigrateActions(actions, nullptr), KeyNotFoundException);
    // The walk went on past the malformed action before the failure was raised.
    EXPECT_EQ(Text(actions[0]), R"({"type":"bt","migrated":1})");
    EXPECT_EQ(Text(actions[1]), R"({"type":"m"})");
    EXPECT_EQ(Text(actions[3]), R"({"type":"bt","migrated":2})");
    EXPECT_NE(LogCapture::ConsoleLog().find("Attempting to migration an action from malformed "
                                            "data!"),
              std::string::npos);

    // Through the migrator: the load fails; a current save does not look at its actions.
    int32_t status = 0;
    // Format 0 makes the steps run, and with them the walk over the actions, where the empty one
    // has no type. The same empty action does no harm below, because at version 2 no step runs.
    DictPtr old = Parse(kFormat0);
    EXPECT_THROW(GamestateMigrator().Migrate(old, {Parse("{}")}, nullptr, nullptr, status),
                 KeyNotFoundException);
    EXPECT_EQ(Migrate(R"({"farm":{},"protocol_version":2})", {Parse("{}")}).first,
              GamestateMigrator::STATUS_NO_MIGRATION_PERFORMED);
}

}  // namespace
}  // namespace town::test
