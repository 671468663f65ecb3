/*
 * Definitions are built from JSON and checked for what they read, what they default and what they
 * write back. QuestJson supplies a minimal valid quest, and a case overrides top-level keys of it,
 * so a failure points at the key the case changed. Reading and writing are not mirror images: some
 * values are left out of the saved form, and the unlock lists are lost in it. Broken input must
 * raise while the definition is being read.
 */
#include <gtest/gtest.h>

#include "foundation/Json.h"
#include "quests/ConditionFixture.h"
#include "quests/QuestDefinition.h"

namespace town::test {
namespace {

// A quest object with the required keys; extra ("key":value, ...,) adds or replaces keys.
DictPtr QuestJson(std::string extra = "") {
    // "reward" is present but null, because the key is required even when there is no reward.
    DictPtr quest = Dict(R"({"did":42,"dialog_package_did":3,
        "start":{"conditions":{"type":"constant","id":1,"value":1}},
        "end":{"conditions":{"type":"button_tap","id":2}},"reward":null})");
    // Cases end in a comma so that they can be joined; the last one is dropped here, so "name":5,
    // becomes {"name":5}. An empty extra gives {} and changes nothing.
    if (!extra.empty() && extra.back() == ',') extra.pop_back();
    const DictPtr more = Dict("{" + extra + "}");
    // Replacement works on whole top-level values: an "end" in extra takes the place of the
    // default "end" and is not merged with it.
    for (const auto& [key, value] : *more) quest->Set(key, value);
    return quest;
}

std::string Text(const DictPtr& dict) { return Json::Write(Value(dict)); }

using Opt = std::optional<std::string>;

TEST(QuestDefinitionTest, DialogTextsCountOnlyWithTheChunkKey) {
    struct Case {
        const char* extra;
        bool chunk;
        Opt heading, body, portrait;
    };
    // Without the "chunk" key the given texts are ignored and all three read as empty strings.
    // With the key, even when false, they are taken as given. A missing text then differs by
    // field: the heading is an empty string, the body and portrait have no value. The last case
    // also swaps "end" for an array, as a chunked quest needs one.
    const Case cases[] = {
        {R"("dialog_heading":"h","dialog_body":"b","portrait":"p",)", false, "", "", ""},
        {R"("chunk":false,"dialog_heading":"h","dialog_body":"b","portrait":"p",)", false, "h", "b",
         "p"},
        {R"("chunk":false,)", false, "", std::nullopt, std::nullopt},
        {R"("chunk":true,"end":{"array":[{"conditions":{"type":"button_tap","id":2}}]},)", true, "",
         std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        auto definition = QuestDefinition::FromDict(QuestJson(c.extra));
        EXPECT_EQ(definition->Chunk(), c.chunk);
        EXPECT_EQ(definition->DialogHeading(), c.heading);
        EXPECT_EQ(definition->DialogBody(), c.body);
        EXPECT_EQ(definition->Portrait(), c.portrait);
    }
}

TEST(QuestDefinitionTest, DefaultsAndWhatToDictOmits) {
    struct Case {
        const char* extra;
        const char* key;  // a key of the saved form
        bool written;     // whether ToDict writes it
    };
    // What counts is the value read, not whether the key was given. An auto_quest_id of 0 is a
    // real id and is written, while -1 is the same as having none. An empty store tab is left out,
    // and building unlocks are left out even when filled.
    const Case cases[] = {
        {R"("micro_event_id":null,)", "micro_event_id", false},
        {R"("micro_event_id":5,)", "micro_event_id", true},
        {R"("auto_quest_id":0,)", "auto_quest_id", true},
        {R"("auto_quest_id":-1,)", "auto_quest_id", false},
        {R"("auto_quest_char_id":3,)", "auto_quest_char_id", true},
        {R"("store_tab":"",)", "store_tab", false},
        {R"("store_tab":"gems",)", "store_tab", true},
        {R"("CollectStart":"go",)", "CollectStart", true},
        {"", "CollectStart", false},
        {R"("building_unlocks":[1,2],)", "building_unlocks", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        EXPECT_EQ(QuestDefinition::FromDict(QuestJson(c.extra))->ToDict()->ContainsKey(c.key),
                  c.written);
    }
    auto plain = QuestDefinition::FromDict(QuestJson());
    EXPECT_EQ(plain->Name(), std::nullopt);
    EXPECT_EQ(plain->Tag(), "misc_quest");
    EXPECT_EQ(plain->Branch(), "");
    EXPECT_EQ(plain->MicroEventDID(), std::nullopt);
    // -1 stands for no auto quest, unlike the micro event id above, which has no value at all when
    // absent.
    EXPECT_EQ(plain->AutoQuestID(), -1);
    EXPECT_EQ(plain->Reward(), nullptr);
    // The empty tab still reads as an empty string, although the saved form omits it.
    EXPECT_EQ(QuestDefinition::FromDict(QuestJson(R"("store_tab":"",)"))->StoreTab(), "");
    EXPECT_EQ(QuestDefinition::GenerateSessionActionId(42), "QuestTracker_42");
}

// Saving must settle after one pass: the first write fills in defaults, and reading that and
// writing again gives the same text.
TEST(QuestDefinitionTest, SavedFormReadsBackWithoutUnlocks) {
    auto definition = QuestDefinition::FromDict(QuestJson(
        R"("name":"n","tag":"t","icon":"i","branch":"b","micro_event_id":9,"store_tab":"s",
           "quest_line":{"name":"l","icon":"li"},"feature_unlocks":["market"],
           "costume_unlocks":[4],"resident_unlocks":[5],"building_unlocks":[6],)"));
    // auto makes a copy of the list, so the appended entry must not show up when the definition is
    // asked again.
    auto features = definition->FeatureUnlocks();
    features.push_back("more");
    EXPECT_EQ(definition->FeatureUnlocks(), std::vector<std::string>{"market"});
    EXPECT_TRUE(definition->HasCostumeUnlocks());

    const DictPtr saved = definition->ToDict();
    // The text shows the defaults filled in on reading: a count of 1 for conditions, dialog
    // sequence 0, a postpone of 0.0 and "has_progress" true. The four unlock lists given above are
    // absent.
    EXPECT_EQ(Text(saved),
              R"({"did":42,"name":"n","chunk":false,"icon":"i","dialog_heading":"",)"
              R"("dialog_body":"","portrait":"","tag":"t",)"
              R"("start":{"conditions":{"type":"constant","id":1,"count":1,"value":1},)"
              R"("dialog_sequence_id":0,"postpone":0.0},)"
              R"("end":{"conditions":{"type":"button_tap","id":2,"count":1},)"
              R"("dialog_sequence_id":0,"postpone":0.0},"dialog_package_did":3,"branch":"b",)"
              R"("store_tab":"s","micro_event_id":9,)"
              R"("quest_line":{"name":"l","icon":"li","has_progress":true},"reward":null})");
    // The saved form now has a "chunk" key, so the dialog texts are read this time; being empty
    // strings, they write back unchanged.
    auto back = QuestDefinition::FromDict(saved);
    EXPECT_EQ(Text(back->ToDict()), Text(saved));
    // ToDict writes no unlocks, so a definition read from its saved form has none to give.
    EXPECT_FALSE(back->HasFeatureUnlocks() || back->HasBuildingUnlocks() ||
                 back->HasCostumeUnlocks() || back->HasResidentUnlocks());
}

TEST(QuestDefinitionTest, BadQuestsRaise) {
    struct Case {
        std::string json;
        const char* message;  // part of the error text, or empty
    };
    const std::string start = R"("start":{"conditions":{"type":"constant","id":1,"value":1}},)";
    const std::string end = R"("end":{"conditions":{"type":"button_tap","id":2}},)";
    // Each row leaves out one required key and keeps the rest.
    const Case missing[] = {
        {"{" + start + end + R"("dialog_package_did":3,"reward":null})", "did"},
        {"{" + start + end + R"("did":4,"reward":null})", "dialog_package_did"},
        {"{" + end + R"("did":4,"dialog_package_did":3,"reward":null})", "start"},
        {"{" + start + R"("did":4,"dialog_package_did":3,"reward":null})", "end"},
        {"{" + start + end + R"("did":4,"dialog_package_did":3})", "reward"},
    };
    for (const Case& c : missing) {
        SCOPED_TRACE(c.json);
        try {
            QuestDefinition::FromDict(Dict(c.json));
            ADD_FAILURE() << "no error";
        } catch (const KeyNotFoundException& e) {
            // Looks for the key name within the message, so the wording around it may change.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A key that is present with the wrong type must raise as well, here a number for the name
    // and, below, for the session actions.
    EXPECT_THROW(QuestDefinition::FromDict(QuestJson(R"("name":5,)")), Exception);
    EXPECT_THROW(QuestDefinition::FromDict(QuestJson(R"("session_actions":3,)")), Exception);

    struct Unbuilt {
        const char* extra;
        const char* message;
    };
    // These quests have every required key, but a condition in them cannot be built. Chunks are
    // numbered from 0, so the null type in the second element is reported as end chunk 1.
    const Unbuilt unbuilt[] = {
        {R"("start":{"conditions":{"type":"nothing","id":1}},)",
         "Quest 42: no condition for start"},
        {R"("chunk":true,"end":{"array":[{"conditions":{"type":"button_tap","id":2}},
            {"conditions":{"type":null}}]},)",
         "Quest 42: no condition for end chunk 1"},
    };
    for (const Unbuilt& c : unbuilt) {
        SCOPED_TRACE(c.extra);
        try {
            QuestDefinition::FromDict(QuestJson(c.extra));
            ADD_FAILURE() << "no error";
        } catch (const ArgumentException& e) {
            // Compared in full, because the quest id and the place named in the text are what lead
            // to the bad entry.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace town::test
