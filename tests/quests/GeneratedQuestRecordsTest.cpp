/*
 * Checks the records that create, progress and remove generated quests, both run live and replayed
 * from their JSON lines. A live record goes through ModifyGameState or ModifyGameStateSimulated; a
 * replayed one is read with FromDict, applied to the game and then confirmed into the saved state.
 * The tests compare the quest manager with the lists and ids saved under "farm". Quest ids come
 * from static counters in QuestDefinition and the switches from static settings, so a test first
 * sets those it depends on. The last test replays a whole action log in order.
 */
#include <gtest/gtest.h>

#include "foundation/Json.h"
#include "foundation/List.h"
#include "gamestate/actions/UpdateVariableAction.h"
#include "quests/AutoQuestTown.h"
#include "quests/ConditionState.h"
#include "quests/GeneratedQuestActions.h"
#include "quests/Quest.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "services/sync/KXSettings.h"
#include "support/TownScript.h"
#include "world/simulation/Trigger.h"

namespace town::test {
namespace {

using Action = PersistedActionBuffer::PersistedAction;

// Comparing text checks a whole nested value at once, including the order of its keys and whether
// a number was saved as a string.
std::string Text(const Value& value) { return Json::Write(value); }

// A random quest: hand in two teas.
std::shared_ptr<QuestDefinition> RandomQuest(uint32_t did) {
    // The raw string is split only to insert the did. The definition has a single end condition,
    // so the quest built from it gets one end state.
    return QuestDefinition::FromDict(
        Json::Parse(R"({"did":)" + std::to_string(did) + R"(,"dialog_package_did":1,
            "start":{"conditions":{"id":1,"type":"complete_quest","quest_id":0},
                     "dialog_sequence_id":10000},
            "end":{"conditions":{"id":2,"type":"craft_collect","resource_id":114,"count":2},
                   "dialog_sequence_id":10001},
            "reward":{"resources":{"3":20}}})")
            .AsDictionary());
}

class GeneratedQuestRecordsTest : public AutoQuestTown {
  protected:
    // Looked up anew on each call, so a check made after a record has run sees the state as that
    // record left it.
    DictPtr Farm() { return game().gameState->Get("farm").AsDictionary(); }
    // A missing key gives "absent", while a key that holds null gives "null", so the two can be
    // told apart.
    std::string Saved(const char* key) {
        const Value* value = Farm()->Find(key);
        return value ? Text(*value) : "absent";
    }
    // The dids of a saved list.
    std::vector<uint32_t> Dids(const char* key) {
        // A missing list and an empty one both give an empty vector. Order and duplicates are
        // kept, which the replay test needs when it expects 500001 twice.
        std::vector<uint32_t> dids;
        if (const Value* list = Farm()->Find(key))
            for (const Value& entry : *list->AsList())
                dids.push_back(entry.AsDictionary()->Get("did").AsUInt32());
        return dids;
    }
    // The kind selects which auto quest is generated and is not the quest's did: kinds 4 and 1
    // both end up as quest 500001.
    std::shared_ptr<QuestDefinition> AutoDefinition(int32_t kind) {
        // The counter is static and other tests move it, so it is set here to make the did
        // predictable.
        QuestDefinition::LastAutoQuestId = 500001;
        auto quest = database().GenerateAutoQuest(game(), kind);
        return QuestDefinition::ParseAutoQuest(quest.get(), &game());
    }
    // The record read back from its own line, as a load replays it: Apply, then Confirm.
    template <class Record>
    std::shared_ptr<Record> Replay(const std::shared_ptr<Record>& record) {
        // Goes through text and back, so the replayed record owns a definition parsed from its
        // line and shares nothing with the record passed in. The cast also checks that the type in
        // the line leads back to the same class.
        auto read = std::dynamic_pointer_cast<Record>(
            Action::FromDict(Json::Parse(Text(Value(record->ToDict()))).AsDictionary()));
        // EXPECT because the ASSERT macros of gtest can only be used in a function that returns
        // void.
        EXPECT_NE(read, nullptr);
        // Apply works on the running game, where it registers the quest, and Confirm writes the
        // saved state. Both are needed, since the tests look in the quest manager and in the farm
        // lists afterwards.
        read->Apply(game(), 0);
        read->Confirm(game().gameState);
        return read;
    }
};

// Creation has to fill the definition list, the quest list, the last id and the quest manager.
// Clean-up has to empty both lists and deactivate the quest.
TEST_F(GeneratedQuestRecordsTest, RandomQuestsAreStoredAndCleanedUp) {
    // The settings are static. Random quests must be on for the quest to be registered, and this
    // copy is put back at the end so that later tests find the earlier switches.
    const KXSettings::State settings = KXSettings::SaveState();
    KXSettings::State on = settings;
    on.enableRandomQuests = true;
    KXSettings::RestoreState(on);
    // Set to the did of the quest created next, as if the counter had just handed it out.
    QuestDefinition::LastRandomQuestId = 400000;
    game().ModifyGameState(std::make_shared<RandomQuestCreateAction>(RandomQuest(400000)));
    EXPECT_EQ(Dids("generated_quest_definition"), (std::vector<uint32_t>{400000}));
    EXPECT_EQ(Dids("quests"), (std::vector<uint32_t>{400000}));
    EXPECT_EQ(Saved("random_quest_id"), "400000");
    Quest* quest = game().questManager->GetQuest(400000);
    ASSERT_NE(quest, nullptr);
    EXPECT_NE(quest->StartConditions(), nullptr);
    EXPECT_EQ(quest->EndConditions().size(), 1u);

    // Activated first, so that the clean-up has to take the quest out of the active ones too and
    // not only out of the saved lists.
    game().questManager->ActivateQuest(*quest, game());
    game().ModifyGameState(std::make_shared<RandomQuestCleanupAction>(*quest));
    EXPECT_FALSE(game().questManager->IsQuestActivated(400000));
    EXPECT_EQ(Dids("generated_quest_definition"), (std::vector<uint32_t>{}));
    EXPECT_EQ(Dids("quests"), (std::vector<uint32_t>{}));
    // Taken after the first clean-up, to show that a second one for the same did finds nothing to
    // remove. That second record is built from the bare did, as the quest has already been cleaned
    // up.
    const std::string before = Text(Value(Farm()));
    game().ModifyGameState(std::make_shared<RandomQuestCleanupAction>(400000));
    EXPECT_EQ(Text(Value(Farm())), before);  // only "last_action", which stays null
    EXPECT_TRUE(Farm()->ContainsKey("last_action"));
    KXSettings::RestoreState(settings);
}

// The number of end states must follow the chunks of the definition, one for kind 4 and four for
// kind 1, whether the quest was created live or read back from its line.
TEST_F(GeneratedQuestRecordsTest, AnAutoQuestGetsOneEndStatePerChunkLiveAndReplayed) {
    // Nothing to hand in: the lone all-done chunk is saved plainly and still reads back.
    auto definition = AutoDefinition(4);
    ASSERT_EQ(definition->End().Chunks.size(), 1u);
    auto lone = Replay(std::make_shared<AutoQuestCreateAction>(definition));
    ASSERT_EQ(lone->Definition()->End().Chunks.size(), 1u);
    EXPECT_EQ(Text(Value(lone->Definition()->ToDict())), Text(Value(definition->ToDict())));
    // The quest is in the manager through the replay alone, as no live creation came before it.
    EXPECT_EQ(game().questManager->GetQuest(500001)->EndConditions().size(), 1u);
    // Removes the saved entries of the first quest. The next definition uses did 500001 again, and
    // the lists checked further down would otherwise hold one entry more.
    game().ModifyGameState(std::make_shared<AutoQuestCleanupAction>(500001));

    definition = AutoDefinition(1);  // three products: four chunks
    const size_t chunks = definition->End().Chunks.size();
    // One chunk per product and the all-done chunk make 3 + 1 = 4.
    ASSERT_EQ(chunks, 4u);
    // Kept in a variable because the same record is replayed further down.
    auto create = std::make_shared<AutoQuestCreateAction>(definition);
    game().ModifyGameState(create);
    // A failed ASSERT in here leaves only the lambda, so the test itself goes on. The comparison
    // runs index by index, so the end states must also keep the order of the chunks.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        Quest* quest = game().questManager->GetQuest(500001);
        ASSERT_NE(quest, nullptr);
        ASSERT_EQ(quest->EndConditions().size(), chunks);
        for (size_t i = 0; i < chunks; ++i)
            EXPECT_EQ(quest->EndConditions()[i]->Definition(),
                      definition->End().Chunks[i].Condition);
    };
    check("live");
    EXPECT_EQ(Saved("auto_quest_id"), "500001");
    // Here auto_quest_dids holds the kinds, 4 and then 1, and not the dids of the quests. Kind 4
    // is still listed although its quest has been cleaned up: this memory outlives the quest.
    EXPECT_EQ(
        Saved("previous_auto_quests"),
        R"({"auto_quest_dids":[4,1],"characters_per_quest":[{"auto_quest_did":4,"character_dids":[201]},)"
        R"({"auto_quest_did":1,"character_dids":[201]}]})");

    // Replayed: the definition read back, the record registered, the memory noted again.
    QuestDefinition::LastAutoQuestId = 0;
    // The counter was set to 0 just before, so the 500001 found in it afterwards can only come
    // from the replay.
    auto replayed = Replay(create);
    Quest* quest = game().questManager->GetQuest(500001);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->EndConditions().size(), chunks);
    EXPECT_EQ(QuestDefinition::LastAutoQuestId, 500001u);
    EXPECT_EQ(*AutoQuestDatabase::PreviousAutoQuestCharacters().at(1), (std::vector<int32_t>{201}));
    // The live run and the replay each appended an entry. Creating a quest does not look for an
    // entry with the same did.
    EXPECT_EQ(Dids("generated_quest_definition"), (std::vector<uint32_t>{500001, 500001}));

    // Clean-up removes the last definition and the first record.
    game().ModifyGameState(std::make_shared<AutoQuestCleanupAction>(500001));
    // One clean-up takes one entry out of each list, so one of the two equal entries stays behind.
    EXPECT_EQ(Dids("generated_quest_definition"), (std::vector<uint32_t>{500001}));
    EXPECT_EQ(Dids("quests"), (std::vector<uint32_t>{500001}));
}

// Separates the two halves of a replay. With the kind switched off, Apply leaves the quest out of
// the manager and logs a warning, while Confirm still writes the lists, the last id and the memory
// of the kind.
TEST_F(GeneratedQuestRecordsTest, ReplayWithTheKindSwitchedOffStillConfirms) {
    // Generated while auto quests are still on, so that only the replay meets the switch turned
    // off.
    auto definition = AutoDefinition(1);
    auto create = std::make_shared<AutoQuestCreateAction>(definition);
    KXSettings::State settings = KXSettings::SaveState();
    KXSettings::State off = settings;
    off.enableAutoQuests = false;
    KXSettings::RestoreState(off);
    auto replayed = Replay(create);
    // Put back right after the replay, so the checks below and later tests run with the earlier
    // switches.
    KXSettings::RestoreState(settings);
    EXPECT_TRUE(log->Contains(platform::LogLevel::Warning,
                              "Generated quest 500001 not registered: kind switched off"));
    EXPECT_EQ(game().questManager->GetQuest(500001), nullptr);
    // A record that was not registered has a null quest, which callers of CreatedQuest have to
    // allow for.
    EXPECT_EQ(replayed->CreatedQuest(), nullptr);
    EXPECT_EQ(Dids("generated_quest_definition"), (std::vector<uint32_t>{500001}));
    EXPECT_EQ(Dids("quests"), (std::vector<uint32_t>{500001}));
    EXPECT_EQ(Saved("auto_quest_id"), "500001");
    // The kind and its character are remembered as the live record remembered them.
    EXPECT_NE(Saved("previous_auto_quests").find(R"({"auto_quest_did":1,"character_dids":[201]})"),
              std::string::npos)
        << Saved("previous_auto_quests");
}

// A hand-in has to lower the resource in the running game and in the saved state, and its trigger
// has to carry what a collect condition counts.
TEST_F(GeneratedQuestRecordsTest, HandInsLowerTheAmountsAndTriggerTheirConditions) {
    // The amount is kept in two places, the resource manager and the saved state. Both are raised
    // here, so that handing in 5 of 10 leaves 5 in each.
    SetAmount(kTeaDid, 10);
    ResourceManager::AddAmountToGameState(kTeaDid, 10, game().gameState);
    auto collect = std::make_shared<AutoQuestCraftCollectAction>(kTeaDid, 5);
    EXPECT_TRUE(collect->IsUserInitiated());
    game().ModifyGameStateSimulated(*gardener, collect);
    EXPECT_EQ(game().resourceManager->Resources().at(kTeaDid)->Amount(), 5);
    const ListPtr saved = Farm()->Get("resources").AsList();
    // The saved balance is worked out as earned minus spent. It stays 0 if there is no entry for
    // the tea, and the check for 5 then fails.
    int32_t amount = 0;
    for (const Value& entry : *saved)
        if (MVUtils::LoadInt(entry.AsDictionary(), "did") == kTeaDid)
            amount = MVUtils::LoadInt(entry.AsDictionary(), "amount_earned") -
                     MVUtils::LoadInt(entry.AsDictionary(), "amount_spent");
    EXPECT_EQ(amount, 5);

    // CreateTrigger takes the simulated from this dictionary, which is where the simulated_id of
    // 201 comes from.
    DictPtr data = Dictionary::Create();
    data->Set(PersistedSimulatedAction::SIMULATED, Value::FromObject(gardener));
    const TriggerPtr trigger = collect->CreateTrigger(data);
    EXPECT_EQ(trigger->Type(), "AutoQuestCraftCollectAction");
    // The change is negative because the tea is taken away. A resource matcher counts the size of
    // a change, so -5 counts as 5.
    EXPECT_EQ(Text(trigger->Data()->Get("resource_amounts")), R"({"114":-5})");
    EXPECT_EQ(Text(trigger->Data()->Get("recipe_id")), "114");
    EXPECT_EQ(Text(trigger->Data()->Get("simulated_id")), "201");

    // Differs from the 500001 used elsewhere, so the quest_id in the trigger has to come from the
    // record itself.
    QuestDefinition::LastAutoQuestId = 500007;
    auto done = std::make_shared<AutoQuestAllDoneAction>(QuestDefinition::LastAutoQuestId);
    const TriggerPtr allDone = done->CreateTrigger(Dictionary::Create());
    EXPECT_EQ(allDone->Type(), "AutoQuestAllDoneAction");
    EXPECT_EQ(Text(allDone->Data()->Get("quest_id")), "500007");
    // The all-done record matters for its trigger. Running it must leave the whole saved state as
    // it was, not just the farm.
    const std::string before = Text(Value(game().gameState));
    game().ModifyGameState(done);
    EXPECT_EQ(Text(Value(game().gameState)), before);
}

// A record must survive the way from object to line and back. A lost or renamed key would
// otherwise show up only when an action log is loaded.
TEST_F(GeneratedQuestRecordsTest, RecordsReadBackFromTheirLines) {
    struct Case {
        std::shared_ptr<PersistedTriggerableAction> record;
        // A fragment of the expected line, so the keys shared by all records need not be spelled
        // out. The keys in it have to stand side by side in this order.
        std::string keys;
    };
    // The variable records cover a small number, one above 4294967295 that needs 64 bits, and an
    // empty optional, which is written as null and not left out.
    const Case cases[] = {
        {std::make_shared<RandomQuestCleanupAction>(400003), R"("did":400003)"},
        {std::make_shared<AutoQuestCleanupAction>(500002), R"("did":500002)"},
        {std::make_shared<AutoQuestAllDoneAction>(500002), R"("did":500002)"},
        {std::make_shared<AutoQuestCraftCollectAction>(114, 5), R"("recipe_id":114,"count":5)"},
        {std::make_shared<UpdateVariableAction<int32_t>>("n", 3), R"("var_name":"n","variable":3)"},
        {std::make_shared<UpdateVariableAction<std::optional<uint64_t>>>("t", 5000000000),
         R"("var_name":"t","variable":5000000000)"},
        {std::make_shared<UpdateVariableAction<std::optional<uint64_t>>>("t", std::nullopt),
         R"("var_name":"t","variable":null)"},
    };
    for (const Case& c : cases) {
        const std::string line = Text(Value(c.record->ToDict()));
        SCOPED_TRACE(line);
        EXPECT_NE(line.find(c.keys), std::string::npos);
        auto read = Action::FromDict(Json::Parse(line).AsDictionary());
        ASSERT_NE(read, nullptr);
        // Writing the record again shows that no value was changed or dropped while it was read.
        EXPECT_EQ(Text(Value(read->ToDict())), line);
    }
    // This record carries a whole quest definition, so the comparison covers the nested dictionary
    // as well.
    auto rq = std::make_shared<RandomQuestCreateAction>(RandomQuest(400001));
    auto read = Action::FromDict(Json::Parse(Text(Value(rq->ToDict()))).AsDictionary());
    EXPECT_EQ(Text(Value(read->ToDict())), Text(Value(rq->ToDict())));
    // A line that lacks the record's own keys is refused with an exception, not filled with
    // defaults. This one has a count but no recipe_id; the "rq" line below has nothing but ts and
    // type.
    EXPECT_THROW(
        Action::FromDict(Json::Parse(R"({"ts":0,"type":"aqcc","count":1})").AsDictionary()),
        KeyNotFoundException);
    EXPECT_THROW(Action::FromDict(Json::Parse(R"({"ts":0,"type":"rq"})").AsDictionary()),
                 KeyNotFoundException);
}

// Calls Confirm on its own, on a small state made by hand, since that is the step that writes
// variables and it needs no game.
TEST_F(GeneratedQuestRecordsTest, VariablesAreCreatedReplacedAndNullable) {
    // There is no "variables" key yet, so the first Confirm has to create the dictionary.
    DictPtr state = Json::Parse(R"({"farm":{}})").AsDictionary();
    UpdateVariableAction<int32_t>("count", 1).Confirm(state);
    EXPECT_EQ(Text(state->Get("variables")), R"({"count":1})");
    // The same name replaces the value, 1 becoming 2, and does not add a second entry. The empty
    // optional after it stores an explicit null, so its key exists.
    UpdateVariableAction<int32_t>("count", 2).Confirm(state);
    UpdateVariableAction<std::optional<uint64_t>>("time", std::nullopt).Confirm(state);
    EXPECT_EQ(Text(state->Get("variables")), R"({"count":2,"time":null})");
    // A logged "uv" replays; before it had a reader the load failed with "Unknown type: uv".
    auto read = Action::FromDict(
        Json::Parse(R"({"ts":0,"type":"uv","target":null,"tag":null,"var_name":"time",)"
                    R"("variable":1577836800})")
            .AsDictionary());
    ASSERT_NE(read, nullptr);
    // The number takes the place of the null stored above, so a variable that was cleared can be
    // set again.
    read->Confirm(state);
    EXPECT_EQ(Text(state->Get("variables")), R"({"count":2,"time":1577836800})");
    // A "variables" value that is a list raises an error and is not replaced by a new dictionary.
    DictPtr broken = Json::Parse(R"({"variables":[]})").AsDictionary();
    EXPECT_THROW(UpdateVariableAction<int32_t>("x", 1).Confirm(broken), InvalidCastException);
}

// Calls both generators once per case and looks only at the counters, since the two walk through
// different ranges of ids.
TEST_F(GeneratedQuestRecordsTest, GeneratedIdsWalkAndWrap) {
    QuestManager& manager = *game().questManager;
    // Both counters start from last; random and autoQuest are what each of them should hold after
    // one call.
    struct Case {
        uint32_t last;
        uint32_t random;
        uint32_t autoQuest;
    };
    // The random id steps by one up to 500000 and then starts over: 499999 gives 500000, and
    // 500000 gives 400000. A counter outside that range, such as 0 or 500001, also restarts at
    // 400000. The auto counter goes to 500001 from 0 and from 600000; in the other cases it steps
    // by one, so 500000 gives 500001 and 400000 gives 400001.
    const Case cases[] = {{0, 400000, 500001},      {400000, 400001, 400001},
                          {499999, 500000, 500000}, {500000, 400000, 500001},
                          {500001, 400000, 500002}, {600000, 400000, 500001}};
    // No kind is available: the auto quest's id still moves.
    game().autoQuestDatabase = std::make_shared<AutoQuestDatabase>(DatabaseManager{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        // Set in each pass, so a case does not depend on where the previous one left the counters.
        QuestDefinition::LastRandomQuestId = c.last;
        QuestDefinition::LastAutoQuestId = c.last;
        manager.CreateAndTriggerRandomQuest(game());
        manager.CreateAndTriggerAutoQuest(game());
        EXPECT_EQ(QuestDefinition::LastRandomQuestId, c.random);
        EXPECT_EQ(QuestDefinition::LastAutoQuestId, c.autoQuest);
    }
}

// The log of an older game, read back as a load reads it and replayed (Apply, then Confirm):
// random quests are switched off, so "rq" only logs and still confirms; "ru" then removes it.
TEST(GeneratedQuestReplayTest, EveryRecordReplaysFromTheActionLog) {
    // The only step loads the game from the two fixture files. The records of the log are then
    // replayed by hand in the loop below.
    TownScript script(
        Json::Parse(R"({"player":"p","files":{)"
                    R"("game.json":"tests/quests/fixtures/autoquests/game.json",)"
                    R"("actions.json":"tests/quests/fixtures/autoquests/actions.json"},)"
                    R"("steps":[{"at":0,"do":"game"}]})")
            .AsDictionary());
    script.Run();
    Game& game = script.TheGame();
    const auto actions = game.actionBuffer->GetAllUnackedActions();
    std::vector<std::string> types;
    // Each record is applied and confirmed before the next one, because "ru" and "au" remove what
    // "rq" and "aq" have saved.
    for (const auto& action : actions) {
        types.push_back(action->Type());
        action->Apply(game, 1577836800);
        action->Confirm(game.gameState);
        // Checked inside the loop, because the "au" record at the end of the log removes this
        // quest again.
        if (action->Type() == "aq") {
            Quest* quest = game.questManager->GetQuest(500001);
            ASSERT_NE(quest, nullptr);
            EXPECT_EQ(quest->EndConditions().size(), 4u);
        }
        // One definition is left of the two that "rq" and "aq" saved, so the clean-up took out a
        // single entry.
        if (action->Type() == "ru") {
            EXPECT_EQ(game.questManager->GetQuest(400000), nullptr);
            EXPECT_EQ(MVUtils::LoadList(game.gameState->Get("farm").AsDictionary(),
                                        "generated_quest_definition", ListKind::Any)
                          ->Count(),
                      1u);
        }
    }
    // Guards the checks inside the loop: with a record missing from the log they would be skipped
    // without a failure.
    EXPECT_EQ(types,
              (std::vector<std::string>{"rq", "aq", "aqcc", "aqad", "uv", "uv", "ru", "au"}));
    const DictPtr farm = game.gameState->Get("farm").AsDictionary();
    std::vector<uint32_t> definitions, quests;
    for (const Value& entry : *farm->Get("generated_quest_definition").AsList())
        definitions.push_back(MVUtils::LoadUint(entry.AsDictionary(), "did"));
    for (const Value& entry : *farm->Get("quests").AsList())
        quests.push_back(MVUtils::LoadUint(entry.AsDictionary(), "did"));
    // "au" took the auto quest's definition and record out in turn.
    EXPECT_TRUE(definitions.empty());
    EXPECT_TRUE(quests.empty());
    // The last ids stay in the saved state after both quests are gone.
    EXPECT_EQ(Text(farm->Get("random_quest_id")), "400000");
    EXPECT_EQ(Text(farm->Get("auto_quest_id")), "500001");
    // The list of kinds is empty although an auto quest was replayed; what the record brings back
    // is the character used for kind 1.
    EXPECT_EQ(Text(farm->Get("previous_auto_quests")),
              R"({"auto_quest_dids":[],"characters_per_quest":[)"
              R"({"auto_quest_did":1,"character_dids":[201]}]})");
    // The result of the two "uv" records, one with a number and one with null.
    EXPECT_EQ(Text(game.gameState->Get("variables")),
              R"({"current_auto_quest_completion_count":1,"auto_quest_completion_time":null})");
    // The amount is not held at zero during a replay, so it may end up negative.
    EXPECT_EQ(game.resourceManager->Resources().at(101)->Amount(), -2);
}

}  // namespace
}  // namespace town::test
