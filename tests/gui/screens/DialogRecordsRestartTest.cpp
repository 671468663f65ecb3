// Every dialog kind queued, saved and read back by a restarted queue; damaged entries skipped
// with their error line; the daily bonus filled afresh; a found item keeping its sequence.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gui/screens/CharacterDialogInputData.h"
#include "gui/screens/DailyBonusDialogInputData.h"
#include "gui/screens/DialogMatcher.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/DialogPrompt.h"
#include "gui/screens/ExplanationDialogInputData.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/FoundMovieDialogInputData.h"
#include "gui/screens/LevelUpDialogInputData.h"
#include "gui/screens/MoveInDialogInputData.h"
#include "gui/screens/QuestDialogInputData.h"
#include "gui/screens/QuibblyGamesDialogInputData.h"
#include "gui/screens/RateMeDialogInputData.h"
#include "gui/screens/TreasureDialogInputData.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXJTCirrantKJXTCacheDelegate.h"
#include "services/sync/KXJTCirrantKXJTDailyBonusDay.h"
#include "services/sync/KXJTRetrieveDailyBonusCalendarModule.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"

namespace town {
namespace {

using platform::LogLevel;

// Puts dialog records into a game state, writes that state to JSON text, parses it again and
// builds a new queue from the result, as a restart does. The tests compare what returns with what
// was queued, and also plant hand-written entries, some damaged, to see what the queue skips and
// logs. The daily bonus depends on a calendar cached in static data, so a test that needs one
// caches it before the record is made or restored. That cache is shared by the whole process and
// is emptied around each test.
DictPtr Dict(const std::string& json) { return Json::Parse(json).AsDictionary(); }

// Members are destroyed in reverse order, so the queue goes before the game, and the log capture
// and the guard go last.
class DialogRecordsRestartTest : public ::testing::Test {
  protected:
    // The cached calendar is static, so one left by an earlier test would otherwise fill the daily
    // bonus records made here.
    void SetUp() override {
        KXJTCirrant::ResetCachedData();
        game_.gameState = Dict(R"({"farm":{}})");
        dialogs_ = std::make_unique<DialogPackageManager>(game_.gameState);
    }
    // Emptied again afterwards, so that a calendar cached here does not reach tests that run later
    // in the same process.
    void TearDown() override { KXJTCirrant::ResetCachedData(); }

    // The backend's calendar reply, as the cache takes it.
    void CacheCalendar(const char* reply) {
        // Feeds the reply through the cache delegate as a finished component, so the parsing and
        // caching of the real path are exercised too.
        KXJTCirrant::KJXTCacheDelegate delegate;
        delegate.OnComponentFinished(true, KXJTRetrieveDailyBonusCalendarModule::NAME, nullptr,
                                     std::make_shared<CirrantDictionary>(std::string_view(reply)),
                                     std::make_shared<CirrantContext>("DailyBonus"));
    }
    // "game.json" written and read back, and a new queue made from it.
    void Restart() {
        // Going through text gives new dictionaries, so nothing survives just because the old
        // records shared an object with the state. The cached calendar and the captured log are
        // kept across the restart.
        game_.gameState = Json::Parse(Json::Write(Value(game_.gameState))).AsDictionary();
        dialogs_ = std::make_unique<DialogPackageManager>(game_.gameState);
    }
    // The queue hands out plain dialog records, and the cast gives null for one that cannot be
    // stored. It may therefore be used only for indexes that hold a persisted record.
    std::string StoredText(size_t i) const {
        return Json::Write(
            Value(std::dynamic_pointer_cast<PersistedDialogInputData>(dialogs_->DialogInputs()[i])
                      ->ToPersistenceDict()));
    }

    test::StaticStateGuard guard_;
    test::LogCapture log_;
    Game game_;
    std::unique_ptr<DialogPackageManager> dialogs_;
};

// One record of each kind is queued in a batch of its own, so that order, sequence, sounds and
// stored text can be compared entry by entry.
TEST_F(DialogRecordsRestartTest, EveryKindComesBackInOrderAfterARestart) {
    // Must come before the table: the daily bonus record takes its calendar from the cache when it
    // is constructed.
    CacheCalendar(R"({"days":[{"day":1,"did":3,"value":50}],"currentDay":1})");
    // Shared by several rows. Its "effect" replaces the default opening sound in the rows that use
    // it, except for the booty quest, which keeps its own.
    const DictPtr prompt = Dict(R"({"type":"quest_start","effect":"Fx"})");
    const DictPtr context = Dict(R"({"rewards":[]})");
    struct Case {
        std::shared_ptr<PersistedDialogInputData> record;
        uint32_t sequence;  // the batch's and the restored record's sequence
        const char* type;   // the restored run-time type
        const char* open;   // the restored opening sound, or null
        const char* beat;   // the restored beat sound, or null
    };
    // clang-format off
    const Case cases[] = {
        {std::make_shared<CharacterDialogInputData>(11, prompt),                         11, "character", nullptr, nullptr},
        {std::make_shared<QuestStartDialogInputData>(12, prompt, context, 0u),           12, "quest_start", "Fx", "Beat_QuestStart"},
        {std::make_shared<QuestCompleteDialogInputData>(13, nullptr, context, 5u),       13, "quest_complete", "Dialog_QuestComplete", "Beat_QuestComplete"},
        {std::make_shared<QuestLineStartDialogInputData>(14, nullptr, nullptr, std::nullopt),      14, "quest_line_start", "Dialog_QuestStart", "Beat_QuestStart"},
        {std::make_shared<QuestLineCompleteDialogInputData>(15, prompt, nullptr, std::nullopt),    15, "quest_line_complete", "Fx", "Beat_QuestComplete"},
        {std::make_shared<BootyQuestCompleteDialogInputData>(16, prompt, context, 9u),   16, "booty_quest_complete", "Dialog_QuestComplete", "Beat_QuestComplete"},
        {std::make_shared<LevelUpDialogInputData>(4, std::vector<RewardPtr>{}),          DialogInputData::NO_ID, "level_up", "Dialog_LevelUp", nullptr},
        {std::make_shared<FoundMovieDialogInputData>("T", "M", "I", "mv", "Beat"),       DialogInputData::NO_ID, "found_item", "Dialog_FoundItem", "Beat"},
        {std::make_shared<FoundItemDialogInputData>(2305, Dict(R"({"effect":"Fe"})")),   2305, "found_item", "Dialog_FoundItem", "Fe"},
        {std::make_shared<ExplanationDialogInputData>("Msg", "Ex"),                      DialogInputData::NO_ID, "explanation", "Dialog_Explanation", "Ex"},
        {std::make_shared<MoveInDialogInputData>("Ann", "Hut", "ann.png", std::nullopt), DialogInputData::NO_ID, "movein", "Dialog_Explanation", nullptr},
        {std::make_shared<TreasureDialogInputData>("Gold", "Found", nullptr, "Tr"),      DialogInputData::NO_ID, "found_treasure", "Dialog_FoundItem", "Tr"},
        {std::make_shared<QuibblyGamesDialogInputData>(17, Dict(R"({"day":1})")),        17, "quibbly_games", nullptr, nullptr},
        {std::make_shared<DailyBonusDialogInputData>(),                                  DialogInputData::NO_ID, "daily_bonus", nullptr, nullptr},
        {std::make_shared<RateMeDialogInputData>(),                                      DialogInputData::NO_ID, "rate_me", "Dialog_RateMe", nullptr},
    };
    // clang-format on
    for (const Case& c : cases)
        ASSERT_TRUE(dialogs_->AddDialogInputBatch(game_, {c.record}, c.record->SequenceId()));
    // Read from the queue and not from the table, because queuing replaces the character record
    // with a merged one whose stored form holds a list of prompts.
    std::vector<std::string> before;
    for (size_t i = 0; i < std::size(cases); ++i) before.push_back(StoredText(i));

    Restart();
    // A kind without a reader would be dropped and would shift all the entries after it, so the
    // count is settled before the indexes are used.
    ASSERT_EQ(dialogs_->GetNumQueuedDialogInputs(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.type);
        const auto& restored = dialogs_->DialogInputs()[i];
        // The run-time type can differ from the stored one: the found movie is stored as
        // "found_movie" and runs as "found_item".
        EXPECT_EQ(restored->Type(), c.type);
        EXPECT_EQ(restored->SequenceId(), c.sequence);
        EXPECT_EQ(restored->SoundImmediate(),
                  c.open ? std::optional<std::string>(c.open) : std::nullopt);
        EXPECT_EQ(restored->SoundBeat(),
                  c.beat ? std::optional<std::string>(c.beat) : std::nullopt);
        // Storing the restored record gives the same text again, so repeated restarts do not wear
        // away or alter an entry.
        EXPECT_EQ(StoredText(i), before[i]);
        // Records without a sequence are left out here; the others must be registered as queued
        // again, or the same sequence could be queued twice after a restart.
        if (c.sequence != DialogInputData::NO_ID) {
            EXPECT_TRUE(dialogs_->IsSequenceQueued(c.sequence));
        }
    }
    // Entry 1 was made with quest id 0. Zero is a real id and must not be read as "no quest".
    EXPECT_EQ(
        std::dynamic_pointer_cast<QuestDialogInputData>(dialogs_->DialogInputs()[1])->QuestId(),
        0u);
    // Entry 13 is the daily bonus. The reply had no "alreadyCollected", which reads as false.
    EXPECT_EQ(before[13], R"({"type":"daily_bonus","current_day":1,"already_collected":false,)"
                          R"("dailyBonus_data":[{"day":1,"did":3,"value":50}]})");
    // No entry was skipped or found lacking a key along the way.
    EXPECT_TRUE(log_.Texts(LogLevel::Error).empty());
}

// Whoever waits for sequence 2305 to end depends on the trigger's sequence, so a found item that
// lost it in the save would leave that wait unfinished.
TEST_F(DialogRecordsRestartTest, AFoundItemOfASequenceStillEndsItAfterARestart) {
    const DictPtr prompt = Dict(R"({"type":"found_item","title":"T"})");
    // Made by the prompt factory, as a sheet's prompts are, with neither context nor quest id.
    auto found = DialogInputData::FromPromptDict(2305, prompt, nullptr, std::nullopt);
    ASSERT_TRUE(dialogs_->AddDialogInputBatch(
        game_, {std::dynamic_pointer_cast<PersistedDialogInputData>(found)}, 2305));
    // An older save wrote no sequence: that entry restores without one and still loads.
    game_.gameState->Get("dialogs").AsList()->Add(Dict(R"({"type":"found_item","title":"Old"})"));

    Restart();
    ASSERT_EQ(dialogs_->GetNumQueuedDialogInputs(), 2u);
    // The entry added by hand, second in the list, restores with NO_ID.
    EXPECT_EQ(dialogs_->DialogInputs()[1]->SequenceId(), DialogInputData::NO_ID);
    const auto trigger = dialogs_->DialogInputs()[0]->CreateTrigger(100);
    EXPECT_EQ(trigger->Type(), "dialogtrigger_found_item");
    // The matcher is given nothing but the sequence, so one match means that the restored
    // trigger's data still carries 2305.
    EXPECT_EQ(DialogMatcher(2305).MatchAmount(&game_, trigger->Data()), 1u);
    EXPECT_TRUE(dialogs_->IsSequenceQueued(2305));
}

// Each damaged entry costs itself and one log line; the entries around it still restore.
TEST_F(DialogRecordsRestartTest, AnEntryLackingARequiredKeyIsSkippedWithItsErrorLine) {
    // Lacking means that the key is absent. A null value counts as present: the booty quest entry
    // has "prompt":null and is faulted for its missing context_data instead.
    struct Case {
        const char* entry;
        const char* error;
    };
    // clang-format off
    const Case cases[] = {
        {R"({"type":"character","sequence_id":1})",                        "Dialog entry character lacks prompts"},
        {R"({"type":"quest_start","sequence_id":2,"context_data":null})",  "Dialog entry quest_start lacks prompt"},
        {R"({"type":"booty_quest_complete","prompt":null})",               "Dialog entry booty_quest_complete lacks context_data"},
        {R"({"type":"level_up","rewards":[]})",                            "Dialog entry level_up lacks level"},
        {R"({"type":"level_up","level":2})",                               "Dialog entry level_up lacks rewards"},
        {R"({"type":"found_treasure","title":"T"})",                       "Dialog entry found_treasure lacks reward"},
        {R"({"type":"quibbly_games","sequence_id":3})",                    "Dialog entry quibbly_games lacks event_data"},
    };
    // clang-format on
    ListPtr stored = List::Create();
    // A good rate_me follows each damaged entry, so seven damaged ones make a list of fourteen.
    // Seven must come back, which shows that reading goes on after every skip.
    std::vector<std::string> errors;
    for (const Case& c : cases) {
        stored->Add(Dict(c.entry));
        stored->Add(Dict(R"({"type":"rate_me"})"));
        errors.push_back(c.error);
    }
    // Written straight into the state, since the queue itself would not produce such entries.
    game_.gameState->Set("dialogs", stored);

    Restart();
    // Compares the whole list, so an extra line or a different order fails as well.
    EXPECT_EQ(log_.Texts(LogLevel::Error), errors);
    ASSERT_EQ(dialogs_->GetNumQueuedDialogInputs(), std::size(cases));
    for (const auto& record : dialogs_->DialogInputs()) EXPECT_EQ(record->Type(), "rate_me");
    // A sequence left registered by a skipped entry would have no record to end it, and later
    // batches of that sequence would be refused.
    for (uint32_t sequence : {1u, 2u, 3u}) EXPECT_FALSE(dialogs_->IsSequenceQueued(sequence));
}

// The stored calendar may be out of date by the time of the restart, so the restored record takes
// the one cached now.
TEST_F(DialogRecordsRestartTest, ADailyBonusShowsTheCalendarOfTheRestartNotTheStoredOne) {
    // The stored entry differs from the cached calendar in each value compared below: day 3
    // against 2, not collected against collected, one day listed against two.
    game_.gameState->Set(
        "dialogs",
        Json::Parse(R"([{"type":"daily_bonus","current_day":3,"already_collected":false,)"
                    R"("dailyBonus_data":[{"day":1,"did":3,"value":10}]}])"));
    // Cached before the restart, because the record is filled while the new queue is being built.
    CacheCalendar(R"({"days":[{"day":1,"did":2,"value":5},{"day":2,"did":3,"value":80}],)"
                  R"("currentDay":2,"alreadyCollected":true})");

    Restart();
    ASSERT_EQ(dialogs_->GetNumQueuedDialogInputs(), 1u);
    auto bonus = std::dynamic_pointer_cast<DailyBonusDialogInputData>(dialogs_->DialogInputs()[0]);
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->CurrentDay(), 2);
    EXPECT_TRUE(bonus->AlreadyCollected());
    ASSERT_NE(bonus->DailyBonusData(), nullptr);
    EXPECT_EQ(bonus->DailyBonusData()->count(), 2);
    EXPECT_EQ(bonus->SequenceId(), DialogInputData::NO_ID);

    // Without a cached calendar the day stays -1 and the calendar is stored as null.
    KXJTCirrant::ResetCachedData();
    EXPECT_EQ(Json::Write(Value(DailyBonusDialogInputData().ToPersistenceDict())),
              R"({"type":"daily_bonus","current_day":-1,"already_collected":false,)"
              R"("dailyBonus_data":null})");
}

// A missing portrait or text throws on construction, while a missing voice-over is simply left
// empty.
TEST(DialogPromptTest, ThePortraitAndTextAreRequiredAndTheVoiceOverIsNot) {
    const DialogPrompt spoken(Dict(R"({"character_icon":"ann.png","text":"Hi","voiceover":"Vo"})"));
    EXPECT_EQ(spoken.texture, "ann.png");
    EXPECT_EQ(spoken.text, "Hi");
    EXPECT_EQ(spoken.voiceover, "Vo");
    EXPECT_EQ(DialogPrompt(Dict(R"({"character_icon":"a","text":"b"})")).voiceover, std::nullopt);
    // Each prompt lacks exactly one of the two required keys, so each key is shown to be required
    // on its own.
    for (const char* prompt : {R"({"text":"Hi"})", R"({"character_icon":"ann.png"})"}) {
        SCOPED_TRACE(prompt);
        EXPECT_THROW(DialogPrompt{Dict(prompt)}, KeyNotFoundException);
    }
}

}  // namespace
}  // namespace town
