// Random quests made from a template on a test town whose baker can make bread (the only
// consumable product of the unlocked recipes), with the shared random source seeded.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "quests/BakeryTown.h"
#include "quests/ConditionFixture.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "quests/QuestTemplate.h"
#include "services/store/Config.h"
#include "support/ScopedService.h"
#include "support/ScriptedCrafting.h"

namespace town::test {
namespace {

using platform::LogLevel;

constexpr const char* TEMPLATE = BREAD_TEMPLATE;

// The template with one key of a top-level object replaced: path "end.conditions.count" etc.
DictPtr TemplateWith(const std::string& path, const std::string& json) {
    DictPtr data = Dict(TEMPLATE);
    // Walks down to the object that holds the last key, leaving that key in rest. For
    // "variables.$Count.max" it steps through variables and $Count and stops with "max". The
    // nested objects are shared with data, so the change below shows in the returned template.
    DictPtr at = data;
    std::string rest = path;
    for (size_t dot; (dot = rest.find('.')) != std::string::npos; rest = rest.substr(dot + 1))
        at = at->Get(rest.substr(0, dot)).AsDictionary();
    // Empty text removes the key; an empty JSON string would have to be passed with its own
    // quotes.
    if (json.empty())
        at->Remove(rest);
    else
        at->Set(rest, Json::Parse(json));
    return data;
}

// Tests either parse a template directly through Make or draw one from a manager of their own. The
// town, its level and the captured log come from the base fixture.
class QuestTemplateTest : public BakeryTown {
  protected:
    void SetUp() override {
        BakeryTown::SetUp();
        // The next random quest takes this did, and the tests look up its prompts under it. Making
        // a quest does not advance the number, so repeated calls to Make within a test reuse
        // 400001.
        QuestDefinition::LastRandomQuestId = 400001;
    }
    // Runs both parsing steps and lets an exception from either reach the test.
    std::shared_ptr<QuestDefinition> Make(const DictPtr& data) {
        return QuestDefinition::ParseRandomTemplate(QuestTemplate::FromDict(data), game());
    }
    // A manager without quest files (the town's holds the demo template).
    QuestManager& EmptyManager() {
        // The path list is emptied before the manager is built, so it starts without templates.
        // The fixture owns the manager, and a second call would end the life of the one returned
        // before.
        Config::QUESTS_PATH = std::vector<std::string>{};
        emptyManager = std::make_unique<QuestManager>();
        return *emptyManager;
    }
    // The end condition's saved form.
    static DictPtr EndCondition(const QuestDefinition& definition) {
        return definition.End().Chunks.at(0).Condition->ToDict();
    }

    std::unique_ptr<QuestManager> emptyManager;
};

TEST_F(QuestTemplateTest, TheTemplateKeepsItsObjectAndNamesItsDid) {
    const DictPtr data = Dict(TEMPLATE);
    auto questTemplate = QuestTemplate::FromDict(data);
    EXPECT_EQ(questTemplate->Did(), 7u);
    EXPECT_EQ(questTemplate->Name(), "Hand in");
    EXPECT_EQ(questTemplate->Icon(), "$Item.Texture");
    // Compares the pointers: the template keeps the very dictionary it was given, not a copy. A
    // later change to that dictionary would therefore show in the template, which is why tests
    // parse a new one for each.
    EXPECT_EQ(questTemplate->TemplateData(), data);
    EXPECT_THROW(QuestTemplate::FromDict(Dict(R"({"type":"quest_template"})")),
                 KeyNotFoundException);
}

TEST_F(QuestTemplateTest, ARandomQuestAsksForTheDrawnProduct) {
    // At level 2 the count can only be 2, so the texts below can be compared exactly without
    // depending on the draw.
    SetLevel(2);
    auto quest = Make(Dict(TEMPLATE));
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->Did(), 400001u);
    EXPECT_EQ(quest->Name(), "Bring 2 Loaves of bread");
    EXPECT_EQ(quest->Icon(), "IconBread.png");
    EXPECT_EQ(quest->Tag(), "misc_quest");
    EXPECT_EQ(quest->DialogPackageDid(), 1u);
    EXPECT_EQ(quest->AutoQuestID(), -1);
    EXPECT_FALSE(quest->QuestLine().has_value());
    // The references are resolved here: the count is a number, while the product's did is written
    // as a string.
    EXPECT_EQ(Json::Write(Value(EndCondition(*quest))),
              R"({"type":"craft_collect","id":2,"count":2,"resource_id":"101"})");
    EXPECT_EQ(quest->End().DialogSequenceId, 10001u);
    EXPECT_EQ(quest->Start().DialogSequenceId, 10000u);
    EXPECT_EQ(Json::Write(Value(quest->Start().Chunks.at(0).Condition->ToDict())),
              R"({"type":"complete_quest","id":1,"count":1,"quest_id":"0"})");
    EXPECT_EQ(Json::Write(quest->Reward()->ToDict()->Get("resources")), R"({"3":20})");
    // The prompts are kept in static maps by quest did, apart from the quest itself; at() raises
    // if parsing stored none.
    EXPECT_EQ(Json::Write(Value(QuestDefinition::StartInputPrompts.at(400001))),
              R"({"type":"quest_start","title":"Bring 2 Loaves of bread","icon":"IconBread.png"})");
    EXPECT_EQ(
        Json::Write(Value(QuestDefinition::CompleteInputPrompts.at(400001))),
        R"({"type":"quest_complete","title":"Got 2 Loaves of bread","icon":"IconBread.png"})");
}

// The level is an exclusive upper bound: with min 2, level 6 gives 2 to 5. At level 2 that range
// is empty and min is used.
TEST_F(QuestTemplateTest, TheCountRunsFromMinBelowThePlayersLevel) {
    struct Case {
        int32_t level;
        std::set<int32_t> counts;
    };
    // Below min the bound is under min: the count is min.
    const Case cases[] = {{1, {2}}, {2, {2}}, {6, {2, 3, 4, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        std::set<int32_t> seen;
        // With four equally likely counts, sixty draws would miss one of them about once in eight
        // million runs, so the full set can be expected.
        for (int i = 0; i < 60; ++i)
            seen.insert(MVUtils::LoadInt(EndCondition(*Make(Dict(TEMPLATE))), "count"));
        EXPECT_EQ(seen, c.counts);
    }
}

TEST_F(QuestTemplateTest, VariablesAndReferencesAsTheyAreWritten) {
    struct Case {
        const char* path;
        const char* json;
        const char* name;  // the quest's name
        const char* icon;
        const char* log;  // an error line, or ""
    };
    // Each row changes one key and still makes a quest: what the parser does not support is logged
    // and parsing goes on. With max "$Gold" the error is logged and the count is 2, the min. The
    // playerLevel type gives 4, the level set below.
    const Case cases[] = {
        // A count that names no variable stays and is read as the number it writes.
        {"end.conditions.count", R"("1")", "Bring 1 Bread", "IconBread.png", ""},
        {"variables.$Count", R"({"type":"int","value":"3"})", "Bring 3 Loaves of bread",
         "IconBread.png", ""},
        {"variables.$Count", R"({"type":"playerLevel"})", "Bring 4 Loaves of bread",
         "IconBread.png", ""},
        {"variables.$Count", R"({"type":"RandomInt","min":"2","max":"$Gold"})",
         "Bring 2 Loaves of bread", "IconBread.png",
         "RandomInt only supports playerlevel for max right now"},
        {"icon", R"("Plain.png")", "Bring 2 Loaves of bread", "Plain.png", ""},
        {"icon", R"("$Item.Name")", "Bring 2 Loaves of bread", "Bread", ""},
        {"icon", R"("$Item.Size")", "Bring 2 Loaves of bread", "",
         "Random resource does not support this field yet"},
        // An icon naming no variable keeps its text.
        {"icon", R"("$Other.Texture")", "Bring 2 Loaves of bread", "$Other.Texture", ""},
        {"variables.$Extra", R"({"type":"float"})", "Bring 2 Loaves of bread", "IconBread.png",
         "This random template variable type is not implemented yet!"},
        {"variables.$Extra", R"({"value":1})", "Bring 2 Loaves of bread", "IconBread.png",
         "This random template variable type is not implemented yet!"},
        // Another end condition: no title, prompts of their type only.
        {"end.conditions.type", R"("craft_start")", "", "IconBread.png",
         "Random Quest does not support this endCondition type yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.json);
        SetLevel(4);
        // At level 4 the template's own count may be 2 or 3. Seeding anew for each row makes it 2,
        // which the rows that leave $Count alone rely on. An extra random draw ahead of the count
        // could change that result.
        platform::Random::Shared().Seed(3);
        // Drops the lines of earlier rows, since several rows expect the same message.
        log->ClearLines();
        auto quest = Make(TemplateWith(c.path, c.json));
        ASSERT_NE(quest, nullptr);
        EXPECT_EQ(quest->Name(), c.name);
        EXPECT_EQ(quest->Icon(), c.icon);
        // An empty text means the row makes no claim about the log.
        if (*c.log) {
            EXPECT_TRUE(log->Contains(LogLevel::Error, c.log)) << c.log;
        }
        // The empty name marks the unsupported end condition, whose prompt leaves out the title
        // and icon keys altogether.
        if (std::string(c.name).empty()) {
            EXPECT_EQ(Json::Write(Value(QuestDefinition::StartInputPrompts.at(400001))),
                      R"({"type":"quest_start"})");
        }
    }
}

TEST_F(QuestTemplateTest, ACountOfOneUsesTheSingularName) {
    SetLevel(3);  // the count is 2 only: min 2 below level 3
    auto two = Make(Dict(TEMPLATE));
    EXPECT_EQ(two->Name(), "Bring 2 Loaves of bread");
    // A fixed int is needed to reach 1, because the template's random count never goes below its
    // min of 2.
    auto one = Make(TemplateWith("variables.$Count", R"({"type":"int","value":1})"));
    EXPECT_EQ(one->Name(), "Bring 1 Bread");
    EXPECT_EQ(MVUtils::LoadString(QuestDefinition::CompleteInputPrompts.at(400001), "title"),
              "Got 1 Bread");
}

TEST_F(QuestTemplateTest, TheSameDidTwiceReplacesBothPrompts) {
    SetLevel(2);
    Make(Dict(TEMPLATE));
    // Holding the first prompts keeps them alive, so the new ones cannot land at the same address
    // and the pointer comparison is sound.
    const DictPtr start = QuestDefinition::StartInputPrompts.at(400001);
    const DictPtr complete = QuestDefinition::CompleteInputPrompts.at(400001);
    Make(Dict(TEMPLATE));
    EXPECT_NE(QuestDefinition::StartInputPrompts.at(400001), start);
    EXPECT_NE(QuestDefinition::CompleteInputPrompts.at(400001), complete);
}

TEST_F(QuestTemplateTest, AMissingOrUnreadableKeyRaisesAndMakesNoQuest) {
    struct Case {
        const char* path;
        const char* json;  // "" removes the key
    };
    // These raise, unlike the rows that are only logged. A max given as the number 6 raises, while
    // the text "$Gold" does not. A reference needs its dot: "$ItemTexture" raises, while
    // "$Other.Texture" merely keeps its text.
    const Case cases[] = {
        {"icon", ""},
        {"variables", ""},
        {"end", ""},
        {"end.conditions", ""},
        {"reward", ""},
        {"end.conditions.resource_id", ""},
        {"end.conditions.count", ""},
        {"variables.$Count.min", ""},
        {"variables.$Count.max", ""},
        {"variables.$CollectStart.value", ""},
        {"variables.$CollectStart", ""},
        {"variables.$CollectComplete", ""},
        {"variables.$Count.max", "6"},
        {"icon", R"("$ItemTexture")"},
        {"end.conditions.resource_id", R"("$ItemDid")"},
        {"end.conditions.resource_id", "101"},
        // A reference to a variable that holds no product.
        {"end.conditions.resource_id", R"("$Count.Did")"},
        {"end.conditions.count", R"("many")"},
        {"end.conditions.count", R"("$Item")"},
        // An unknown field gives no did, which names no resource.
        {"end.conditions.resource_id", R"("$Item.Id")"},
    };
    SetLevel(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.json);
        QuestDefinition::StartInputPrompts.clear();
        // The base type is asked for because a missing key and an unreadable number need not raise
        // the same class.
        EXPECT_THROW(Make(TemplateWith(c.path, c.json)), Exception);
    }
}

TEST_F(QuestTemplateTest, WithoutTemplatesOrProductsThereIsNoQuest) {
    QuestManager& manager = EmptyManager();
    // Having no template is logged as an error and gives null; it does not raise.
    EXPECT_EQ(QuestDefinition::CreateRandom(manager, game()), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to find any random quest templates"));

    manager.AddRandomQuestTemplate(QuestTemplate::FromDict(Dict(TEMPLATE)));
    SetLevel(2);
    EXPECT_NE(QuestDefinition::CreateRandom(manager, game()), nullptr);

    // Bread excluded from random quests: no product is left.
    {
        const ScopedService<CraftingService> breadIgnored(
            game().services.crafting,
            std::make_unique<ScriptedCrafting>(
                game(), ScriptedCrafting::Answers{nullptr, std::vector<int32_t>{101}}));
        EXPECT_EQ(QuestDefinition::CreateRandom(manager, game()), nullptr);
    }
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "No product for a random quest"));
}

TEST_F(QuestTemplateTest, TemplatesAreDrawnUniformlyAndReplacedInPlace) {
    QuestManager& manager = EmptyManager();
    for (uint32_t did : {5u, 6u, 7u}) {
        // Parsed anew for each did, because a template keeps its dictionary: sharing one would
        // leave all three with the last did.
        DictPtr data = Dict(TEMPLATE);
        data->Set("did", did);
        manager.AddRandomQuestTemplate(QuestTemplate::FromDict(data));
    }
    DictPtr again = Dict(TEMPLATE);
    again->Set("did", 5u);
    again->Set("name", "Again");
    // Did 5 is already listed, so this replaces its template and keeps its place; the list stays
    // at three entries.
    manager.AddRandomQuestTemplate(QuestTemplate::FromDict(again));
    std::vector<uint32_t> order;
    for (const auto& [did, t] : manager.RandomQuestTemplateList()) order.push_back(did);
    EXPECT_EQ(order, (std::vector<uint32_t>{5, 6, 7}));
    EXPECT_EQ(manager.RandomQuestTemplateList().at(5)->Name(), "Again");

    std::map<uint32_t, int> draws;
    for (int i = 0; i < 300; ++i) ++draws[manager.GetRandomQuestTemplate()->Did()];
    // Each did is expected about 100 times in 300 draws. The bound of 70 lies more than three
    // standard deviations below that, and a did never drawn reads as 0 and fails.
    for (uint32_t did : {5u, 6u, 7u}) EXPECT_GT(draws[did], 70) << did;
}

}  // namespace
}  // namespace town::test
