// The dialog kinds the quest engine and the prompt factory make: their sounds, stored forms and
// restoring.
#include <gtest/gtest.h>

#include "foundation/Json.h"
#include "gui/screens/CharacterDialogInputData.h"
#include "gui/screens/ExplanationDialogInputData.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/FoundMovieDialogInputData.h"
#include "gui/screens/LevelUpDialogInputData.h"
#include "gui/screens/MoveInDialogInputData.h"
#include "gui/screens/QuestDialogInputData.h"
#include "gui/screens/QuibblyGamesDialogInputData.h"
#include "gui/screens/RateMeDialogInputData.h"
#include "gui/screens/TreasureDialogInputData.h"

namespace town {
namespace {

// Builds dialog records, either directly or from a prompt through the factory, and compares their
// type, sounds and stored JSON with fixed expectations. Records are then written to text, parsed
// and rebuilt through the common reader, to show what a restart gives back. No game or queue is
// involved, so the outcomes depend on the records alone. Together the tests pin the stored key
// names and the choice of sounds, both of which must stay stable for existing saves to load as
// before.
DictPtr Dict(const std::string& json) { return Json::Parse(json).AsDictionary(); }
// Gives the dictionary as JSON text, so comparisons cover key order and the difference between a
// null value and an absent key.
std::string Text(const DictPtr& dict) { return Json::Write(Value(dict)); }

// The record rebuilt from its stored form written out and read back, as a restart does.
std::shared_ptr<PersistedDialogInputData> Restarted(const DialogInputData& record) {
    // A reference cast: a record that cannot be stored raises std::bad_cast here instead of
    // passing a null on.
    const auto& persisted = dynamic_cast<const PersistedDialogInputData&>(record);
    return PersistedDialogInputData::FromPersistenceDict(Dict(Text(persisted.ToPersistenceDict())));
}

// The prompt's "type" alone picks the kind. An unknown or missing type gives no record, which
// callers must allow for.
TEST(DialogRecordsTest, ThePromptFactoryMakesTheKindOfItsType) {
    struct Case {
        const char* type;  // the prompt's "type", or null for none
        const char* kind;  // the record's type, or "" for no record
        const char* open;
        const char* beat;
    };
    // The sounds listed are the defaults of each kind, since the prompt names none. "explanation"
    // is a kind that can be stored and restored, yet the factory makes no record for it.
    const Case cases[] = {
        {"character", "character", nullptr, nullptr},
        {"quest_start", "quest_start", "Dialog_QuestStart", "Beat_QuestStart"},
        {"quest_complete", "quest_complete", "Dialog_QuestComplete", "Beat_QuestComplete"},
        {"quest_line_start", "quest_line_start", "Dialog_QuestStart", "Beat_QuestStart"},
        {"quest_line_complete", "quest_line_complete", "Dialog_QuestComplete",
         "Beat_QuestComplete"},
        {"booty_quest_complete", "booty_quest_complete", "Dialog_QuestComplete",
         "Beat_QuestComplete"},
        {"found_item", "found_item", "Dialog_FoundItem", nullptr},
        {"explanation", "", nullptr, nullptr},
        {nullptr, "", nullptr, nullptr},
    };
    const DictPtr context = Dict(R"({"rewards":[]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type ? c.type : "no type");
        DictPtr prompt = Dict(R"({"text":"Hi"})");
        // With a null type the key is left out altogether, which differs from storing an empty or
        // null type.
        if (c.type) prompt->Set("type", c.type);
        auto record = DialogInputData::FromPromptDict(2305, prompt, context, 7);
        // An empty kind begins with the terminating zero and stands for "no record", so the
        // remaining comparisons are passed over.
        if (!*c.kind) {
            EXPECT_EQ(record, nullptr);
            continue;
        }
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Type(), c.kind);
        // The sequence given to the factory reaches the record whichever kind was made.
        EXPECT_EQ(record->SequenceId(), 2305u);
        EXPECT_EQ(record->SoundImmediate(),
                  c.open ? std::optional<std::string>(c.open) : std::nullopt);
        EXPECT_EQ(record->SoundBeat(), c.beat ? std::optional<std::string>(c.beat) : std::nullopt);
    }
}

// The prompt's "effect" replaces the opening sound and its "voiceover" the beat sound. The booty
// quest ignores both and keeps its defaults.
TEST(DialogRecordsTest, QuestSoundsComeFromThePromptExceptForBooty) {
    const DictPtr prompt = Dict(R"({"type":"quest_start","effect":"Fx","voiceover":"Vo"})");
    QuestStartDialogInputData start(1, prompt, nullptr, std::nullopt);
    EXPECT_EQ(start.SoundImmediate(), "Fx");
    EXPECT_EQ(start.SoundBeat(), "Vo");
    // The sounds have no keys of their own in a quest record. They survive because the whole
    // prompt is stored and read again.
    auto restored = Restarted(start);
    EXPECT_EQ(restored->SoundImmediate(), "Fx");
    EXPECT_EQ(restored->SoundBeat(), "Vo");

    // Uses the same prompt, whose type says quest_start: the class decides the behaviour here, not
    // the prompt's type.
    BootyQuestCompleteDialogInputData booty(1, prompt, nullptr, std::nullopt);
    EXPECT_EQ(booty.SoundImmediate(), "Dialog_QuestComplete");
    EXPECT_EQ(booty.SoundBeat(), "Beat_QuestComplete");
    // A null prompt is allowed and leaves the defaults of the kind in place.
    QuestLineCompleteDialogInputData line(1, nullptr, nullptr, std::nullopt);
    EXPECT_EQ(line.SoundImmediate(), "Dialog_QuestComplete");
    EXPECT_EQ(line.SoundBeat(), "Beat_QuestComplete");
}

TEST(DialogRecordsTest, StoredFormsAndWhatARestartGivesBack) {
    const DictPtr prompt = Dict(R"({"type":"quest_complete","title":"T"})");
    const DictPtr context = Dict(R"({"rewards":[{"resources":{"3":5}}]})");
    // A null in "stored" means that the exact text is not fixed for that row; the round trip is
    // still compared.
    struct Case {
        std::shared_ptr<PersistedDialogInputData> record;
        const char* stored;
    };
    // The assertions after the loop refer to these rows by index, so new rows belong at the end.
    // The rows also show which empty values are written: a missing message or portrait is stored
    // as null, while a missing beat sound, quest id or sequence leaves its key out. Quest id 0 is
    // written.
    const Case cases[] = {
        {std::make_shared<QuestCompleteDialogInputData>(10001, prompt, context, 0u),
         R"({"type":"quest_complete","sequence_id":10001,"prompt":{"type":"quest_complete",)"
         R"("title":"T"},"context_data":{"rewards":[{"resources":{"3":5}}]},"quest_id":0})"},
        {std::make_shared<QuestLineStartDialogInputData>(4, nullptr, nullptr, std::nullopt),
         R"({"type":"quest_line_start","sequence_id":4,"prompt":null,"context_data":null})"},
        {std::make_shared<FoundItemDialogInputData>("Title", "Message", "Icon.png",
                                                    "Beat_FoundRecipe"),
         R"({"type":"found_item","title":"Title","message":"Message","icon":"Icon.png",)"
         R"("sound_beat":"Beat_FoundRecipe"})"},
        {std::make_shared<FoundItemDialogInputData>(
             2305, Dict(R"({"type":"found_item","title":"T","icon":"I.png"})")),
         R"({"type":"found_item","title":"T","message":null,"icon":"I.png","sequence_id":2305})"},
        {std::make_shared<FoundMovieDialogInputData>("Title", std::nullopt, "Icon.png",
                                                     "movie_0007", "Beat_FoundMovie"),
         R"({"type":"found_movie","title":"Title","message":null,"icon":"Icon.png",)"
         R"("movie":"movie_0007","sound_beat":"Beat_FoundMovie"})"},
        {std::make_shared<LevelUpDialogInputData>(
             3,
             std::vector<RewardPtr>{Reward::FromDict(Dict(R"({"resources":{"2":1}})")), nullptr}),
         nullptr},
        {std::make_shared<QuibblyGamesDialogInputData>(600001,
                                                       Dict(R"({"day":2,"characters":[201]})")),
         R"({"type":"quibbly_games","event_data":{"day":2,"characters":[201]},)"
         R"("sequence_id":600001})"},
        {std::make_shared<ExplanationDialogInputData>("Why", std::nullopt),
         R"({"type":"explanation","message":"Why"})"},
        {std::make_shared<ExplanationDialogInputData>(std::nullopt, "Beat_Explain"),
         R"({"type":"explanation","message":null,"soundBeat":"Beat_Explain"})"},
        {std::make_shared<MoveInDialogInputData>("Ann", "Bakery", std::nullopt, "Beat_MoveIn"),
         R"({"type":"movein","charactername":"Ann","buildingname":"Bakery",)"
         R"("portraittexture":null,"soundBeat":"Beat_MoveIn"})"},
        {std::make_shared<TreasureDialogInputData>(
             "Chest", std::nullopt, Reward::FromDict(Dict(R"({"resources":{"3":40}})")), "Dig"),
         nullptr},
        {std::make_shared<RateMeDialogInputData>(), R"({"type":"rate_me"})"},
        {std::make_shared<FoundMovieDialogInputData>(2305, "T", "M", "I.png", "movie_1",
                                                     std::nullopt),
         R"({"type":"found_movie","title":"T","message":"M","icon":"I.png","movie":"movie_1",)"
         R"("sequence_id":2305})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record->Type());
        const std::string stored = Text(c.record->ToPersistenceDict());
        if (c.stored) {
            EXPECT_EQ(stored, c.stored);
        }
        auto restored = Restarted(*c.record);
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(restored->Type(), c.record->Type());
        // Storing the rebuilt record must give the same text, which also covers the two rows
        // without a fixed one.
        EXPECT_EQ(Text(restored->ToPersistenceDict()), stored);
        EXPECT_EQ(restored->SoundImmediate(), c.record->SoundImmediate());
        EXPECT_EQ(restored->SoundBeat(), c.record->SoundBeat());
    }
    // A found item made inside a sequence keeps it; one made outside has none; a quest record
    // without a quest id has none.
    EXPECT_EQ(Restarted(*cases[3].record)->SequenceId(), 2305u);
    // Row 2 was made from a title and a message without a sequence, and its stored form has no
    // "sequence_id", so reading it falls back to NO_ID.
    EXPECT_EQ(Restarted(*cases[2].record)->SequenceId(), DialogInputData::NO_ID);
    // Row 12 is a found movie made inside a sequence; it follows the same rule as the found item.
    EXPECT_EQ(Restarted(*cases[12].record)->SequenceId(), 2305u);
    EXPECT_EQ(Restarted(*cases[12].record)->Type(), "found_item");
    // Row 1 was stored without "quest_id", and it comes back empty rather than as 0, which would
    // be a valid id.
    auto line = std::dynamic_pointer_cast<QuestDialogInputData>(Restarted(*cases[1].record));
    EXPECT_FALSE(line->QuestId().has_value());
    auto level = std::dynamic_pointer_cast<LevelUpDialogInputData>(Restarted(*cases[5].record));
    EXPECT_EQ(level->NewLevel(), 3);
    // The null reward keeps its place in the list, so the count and positions of the others do not
    // shift through a save.
    ASSERT_EQ(level->Rewards().size(), 2u);
    EXPECT_EQ(level->Rewards()[1], nullptr);
    EXPECT_EQ(level->SequenceId(), DialogInputData::NO_ID);
    EXPECT_EQ(level->SoundImmediate(), "Dialog_LevelUp");
    // A found movie runs as a found item and keeps its movie through a restart.
    auto movie = std::dynamic_pointer_cast<FoundMovieDialogInputData>(Restarted(*cases[4].record));
    // The cast shows that the stored type "found_movie" brings back the movie class. Type() could
    // not show it, because it reports "found_item" for both.
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->Type(), "found_item");
    EXPECT_EQ(movie->Movie(), "movie_0007");
    EXPECT_EQ(movie->SoundImmediate(), "Dialog_FoundItem");
    // The seasonal games record keeps its sequence through a restart.
    EXPECT_EQ(Restarted(*cases[6].record)->SequenceId(), 600001u);
    // The three spellings of the beat key, and the texts of the kinds with their own readers.
    auto explained =
        std::dynamic_pointer_cast<ExplanationDialogInputData>(Restarted(*cases[8].record));
    // Row 8 has a beat sound and no message. Its beat key is "soundBeat", whereas found items use
    // "sound_beat" and treasures use "sound".
    EXPECT_EQ(explained->SoundImmediate(), "Dialog_Explanation");
    EXPECT_EQ(explained->SoundBeat(), "Beat_Explain");
    EXPECT_EQ(explained->Message(), std::nullopt);
    auto movedIn = std::dynamic_pointer_cast<MoveInDialogInputData>(Restarted(*cases[9].record));
    EXPECT_EQ(movedIn->CharacterName(), "Ann");
    EXPECT_EQ(movedIn->BuildingName(), "Bakery");
    EXPECT_EQ(movedIn->PortraitTexture(), std::nullopt);
    EXPECT_EQ(movedIn->SoundImmediate(), "Dialog_Explanation");
    // Row 10 has no fixed text, so its keys are looked at one by one, reward included.
    const DictPtr treasure = cases[10].record->ToPersistenceDict();
    EXPECT_EQ(Json::Write(treasure->Get("sound")), R"("Dig")");
    EXPECT_EQ(Json::Write(treasure->Get("message")), "null");
    // Looks inside the reward at the resources alone, so other keys that the reward may write do
    // not matter.
    EXPECT_EQ(Json::Write(treasure->Get("reward").AsDictionary()->Get("resources")), R"({"3":40})");
    auto chest = std::dynamic_pointer_cast<TreasureDialogInputData>(Restarted(*cases[10].record));
    EXPECT_EQ(chest->Title(), "Chest");
    // "Dig" was stored under "sound" and returns as the beat sound; the opening sound stays the
    // default of the kind.
    EXPECT_EQ(chest->SoundBeat(), "Dig");
    EXPECT_EQ(chest->SoundImmediate(), "Dialog_FoundItem");
    auto rated = Restarted(*cases[11].record);
    // The stored form is nothing but its type, so the sequence and the sound both come from the
    // kind's defaults.
    EXPECT_EQ(rated->SequenceId(), DialogInputData::NO_ID);
    EXPECT_EQ(rated->SoundImmediate(), "Dialog_RateMe");
}

}  // namespace
}  // namespace town
