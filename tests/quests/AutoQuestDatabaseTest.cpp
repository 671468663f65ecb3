/*
 * These tests check how the auto-quest sheets become categories and kinds, and how the memory of
 * recent kinds and characters grows, restarts and survives a save. Tests on the fixture first add
 * sheets as text and load them, then build an AutoQuestDatabase from db_. Recent dids and
 * characters are added through a database but read, saved and restored through static functions,
 * so that memory is shared state and not part of one object. AutoQuestData is also built directly
 * from a dictionary, to show which keys it requires.
 */
#include <gtest/gtest.h>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "platform/services/FileSystem.h"
#include "quests/AutoQuestDatabase.h"
#include "quests/ConditionFixture.h"
#include "support/DatabaseFixture.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

using Level = platform::LogLevel;

std::string Fixture(const std::string& name) {
    // The path starts from the source directory, so it does not depend on where the test is run
    // from.
    return *platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) +
                                              "/tests/quests/fixtures/autoquests/" + name);
}

// A kind sheet and its dialog sheet with the given number of kinds (dids 1 ..).
std::pair<std::string, std::string> Kinds(int count) {
    // The header has exactly one category column and one character column, which fits the counts
    // of 1 that each row gives for them.
    std::string kinds =
        "s_key,i_id,i_item categories,i_characters,i_did,i_min total items,i_max total items,"
        "f_xp multiplier,f_gold multiplier,s_distribution,s_item category 1,"
        "i_pick one category 1,i_character 1\n-\n";
    std::string dialogs = "s_key,i_id,i_num dialogs,i_did,s_autoQuest title\n-\n";
    for (int i = 0; i < count; ++i) {
        // Keys and ids count from 0 while dids count from 1, so i = 2 gives key 2 and did 3.
        const std::string n = std::to_string(i);
        const std::string did = std::to_string(i + 1);
        // For i = 0 this is "0,0,1,1,1,1,1,1,1,equal,bakery,0,201": one category, one character,
        // did 1, one item at least and at most, both multipliers 1, then the bakery category, not
        // pick-one, and character 201.
        kinds += n + "," + n + ",1,1," + did + ",1,1,1,1,equal,bakery,0,201\n";
        // The row has a title but no dialogs. It is still needed, because without a dialog sheet
        // no kind is stored.
        dialogs += n + "," + n + ",0," + did + ",Kind " + did + "\n";
    }
    return {kinds, dialogs};
}

class AutoQuestDatabaseTest : public DatabaseFixture {
  protected:
    // With withDialogs false the dialog sheet is left out entirely, which is a different case from
    // a sheet that lacks a row for some kind.
    void LoadFixtures(bool withDialogs = true) {
        AddSheet("AutoQuestCategories", Fixture("AutoQuestCategories.csv"));
        AddSheet("AutoQuest", Fixture("AutoQuest.csv"));
        if (withDialogs) AddSheet("AutoQuestDialog", Fixture("AutoQuestDialog.csv"));
        ASSERT_TRUE(Load());
    }
    // No category sheet is added here: the kinds name "bakery" without it being defined, and are
    // stored all the same.
    void LoadKinds(int count) {
        const auto [kinds, dialogs] = Kinds(count);
        AddSheet("AutoQuest", kinds);
        AddSheet("AutoQuestDialog", dialogs);
        ASSERT_TRUE(Load());
    }
    // As a member it exists before the test body starts, so it also catches errors logged while
    // the sheets are loaded and the database is built.
    LogCapture log;
};

TEST_F(AutoQuestDatabaseTest, SheetsBecomeCategoriesAndKinds) {
    LoadFixtures();
    AutoQuestDatabase database(db_);

    // A negative first count is read again from the next row; later counts are not; key 2 is
    // a gap walked over; a repeated name keeps its first row; negative dids are skipped.
    const auto& categories = database.CategoryItems();
    ASSERT_EQ(categories.size(), 3u);
    // A category without items is stored with an empty list instead of being left out, so it
    // counts among the three.
    EXPECT_EQ(categories.at("unsized"), (std::vector<int32_t>{}));
    EXPECT_EQ(categories.at("bakery"), (std::vector<int32_t>{1001, 1002}));
    EXPECT_EQ(categories.at("dairy"), (std::vector<int32_t>{1003, 1004, 1005}));

    // Kind 10: categories stop at "n/a", characters at the first negative; its later repeat
    // is skipped. Kind 11 has no dialog row.
    const auto& kinds = database.AutoQuests();
    ASSERT_EQ(kinds.size(), 2u);
    const AutoQuestData& ten = kinds.at(10);
    EXPECT_EQ(ten.m_nMinItems, 2);
    EXPECT_EQ(ten.m_nMaxItems, 4);
    EXPECT_FLOAT_EQ(ten.m_fExpMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(ten.m_fGoldMultiplier, 2.0f);
    EXPECT_EQ(ten.m_eDistribution, AutoQuestData::eDistributionType::eEqual);
    EXPECT_EQ(ten.GetItemCategories(), (std::vector<std::string>{"bakery"}));
    EXPECT_EQ(ten.GetPickOneCategories(), (std::vector<bool>{false}));
    EXPECT_EQ(ten.GetCharacters(), (std::vector<int32_t>{201}));
    EXPECT_EQ(ten.m_sName, "Bake");
    EXPECT_EQ(ten.m_sDescription, "Bring bread");
    // Dialog 2 has no outro line: dropped. The repeated dialog row keeps the first.
    ASSERT_NE(database.GetDialogData(10, 1), nullptr);
    EXPECT_EQ(database.GetDialogData(10, 1)->m_sIntroDialog, "Hello");
    EXPECT_EQ(database.GetDialogData(10, 1)->m_sOutroDialog, "Thanks");
    // A dropped dialog of a known kind and a dialog of an unknown kind both give null, so callers
    // need only one test.
    EXPECT_EQ(database.GetDialogData(10, 2), nullptr);
    EXPECT_EQ(database.GetDialogData(12, 1), nullptr);

    const AutoQuestData& eleven = kinds.at(11);
    EXPECT_EQ(eleven.m_eDistribution, AutoQuestData::eDistributionType::eRandom);
    EXPECT_EQ(eleven.GetItemCategories(), (std::vector<std::string>{"dairy", "bakery"}));
    EXPECT_EQ(eleven.GetPickOneCategories(), (std::vector<bool>{true, false}));
    EXPECT_EQ(eleven.GetCharacters(), (std::vector<int32_t>{202, 203, 204}));
    // A kind missing from the dialog sheet is kept, with its name and description unset rather
    // than empty.
    EXPECT_EQ(eleven.m_sName, std::nullopt);
    EXPECT_EQ(eleven.m_sDescription, std::nullopt);

    // The bad rows are reported and skipped, and the kinds checked above load in spite of them.
    EXPECT_TRUE(log.Contains(Level::Error, "AutoQuestDialog: No auto quest found for did: 99"));
    EXPECT_TRUE(log.Contains(Level::Error, "AutoQuestDialog: repeated did 10"));
}

TEST_F(AutoQuestDatabaseTest, WithoutADialogSheetNoKindIsStored) {
    LoadFixtures(false);
    AutoQuestDatabase database(db_);
    // The categories do not depend on the dialog sheet, so they load as before and only the kinds
    // are lost.
    EXPECT_EQ(database.CategoryItems().size(), 3u);
    EXPECT_TRUE(database.AutoQuests().empty());
    EXPECT_TRUE(
        log.Contains(Level::Error, "Cannot find database with sheet name: AutoQuestDialog"));
}

TEST(AutoQuestDataTest, AMissingKeyRaisesNamingTheKeyAndTheDid) {
    // This object has every required key. It has no name, which the last check shows to be
    // optional.
    const char* full =
        R"({"did":4,"min_items":1,"max_items":2,"exp_multiplier":1,"gold_multiplier":1,
            "distribution":"x","item_categories":[],"pick_one_categories":[],"characters":[]})";
    for (const char* key : {"min_items", "gold_multiplier", "distribution", "characters"}) {
        SCOPED_TRACE(key);
        // The dictionary is parsed anew for each key because Remove changes it. Otherwise the
        // second pass would lack two keys and could name the wrong one.
        DictPtr data = Dict(full);
        data->Remove(key);
        try {
            AutoQuestData kind(data);
            FAIL() << "no error";
        } catch (const KeyNotFoundException& error) {
            EXPECT_NE(std::string(error.what()).find(key), std::string::npos) << error.what();
            // The did is the only value here containing a 4, the other numbers being 1 and 2, so a
            // 4 in the message stands for the did.
            EXPECT_NE(std::string(error.what()).find("4"), std::string::npos) << error.what();
        }
    }
    AutoQuestData kind(Dict(full));
    // The name "x" is no known distribution, and it is read as random instead of raising an error.
    EXPECT_EQ(kind.m_eDistribution, AutoQuestData::eDistributionType::eRandom);
    EXPECT_EQ(kind.m_sName, std::nullopt);
}

// The list holds one did fewer than there are kinds, and at most three, so some kind is always
// left to choose. Two kinds keep one did, four keep three, and six still keep three.
TEST_F(AutoQuestDatabaseTest, TheRecentListKeepsFewerDidsThanKinds) {
    struct Case {
        int kinds;
        std::vector<int32_t> kept;
    };
    const Case cases[] = {{0, {}}, {1, {}}, {2, {4}}, {4, {2, 3, 4}}, {6, {2, 3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds);
        // LoadKinds adds the same two sheet names in each case, so the list of the case before is
        // emptied first.
        listed_.clear();
        LoadKinds(c.kinds);
        AutoQuestDatabase database(db_);
        ASSERT_EQ(database.AutoQuests().size(), static_cast<size_t>(c.kinds));
        // The dids run to 4 even when there are fewer kinds: a did is recorded without its kind
        // having to exist. With two kinds each new did pushes out the one before, which leaves 4.
        for (int32_t did = 1; did <= 4; ++did) database.AddPreviousAutoQuests(did, 201);
        EXPECT_EQ(AutoQuestDatabase::PreviousAutoQuests(), c.kept);
    }
}

TEST_F(AutoQuestDatabaseTest, UsedCharactersRestartTheListAndTheMemoryRoundTrips) {
    LoadKinds(4);
    AutoQuestDatabase database(db_);
    database.AddPreviousAutoQuests(1, 201);
    database.AddPreviousAutoQuests(1, 202);
    database.AddPreviousAutoQuests(2, 203);
    // Characters are remembered per kind and in the order they were used, so 203, used for kind 2,
    // does not appear here.
    EXPECT_EQ(*AutoQuestDatabase::PreviousAutoQuestCharacters().at(1),
              (std::vector<int32_t>{201, 202}));
    database.AddPreviousAutoQuests(1, 201);  // every character was used: the cycle restarts
    EXPECT_EQ(*AutoQuestDatabase::PreviousAutoQuestCharacters().at(1), (std::vector<int32_t>{201}));

    DictPtr state = Dict(R"({"farm":{}})");
    AutoQuestDatabase::WritePreviousAutoQuestDataToGameState(state);
    const std::string saved = Json::Write(state->Get("farm"));
    // Four dids were added, 1, 1, 2 and 1, and four kinds keep three, so the oldest 1 is gone. The
    // did list may hold repeats, while the characters have one entry for each kind.
    EXPECT_EQ(saved,
              R"({"previous_auto_quests":{"auto_quest_dids":[1,2,1],"characters_per_quest":[)"
              R"({"auto_quest_did":1,"character_dids":[201]},)"
              R"({"auto_quest_did":2,"character_dids":[203]}]}})");

    // Reading a state without the saved block empties the memory. This also makes sure that what
    // is read next comes from the state and not from what was left over.
    AutoQuestDatabase::SetPreviousAutoQuestDataFramGameState(Dict(R"({"farm":{}})"));
    EXPECT_TRUE(AutoQuestDatabase::PreviousAutoQuests().empty());
    EXPECT_TRUE(AutoQuestDatabase::PreviousAutoQuestCharacters().empty());
    AutoQuestDatabase::SetPreviousAutoQuestDataFramGameState(state);
    // The second write goes into a fresh state, so equal text shows that everything came back
    // through the memory.
    DictPtr again = Dict(R"({"farm":{}})");
    AutoQuestDatabase::WritePreviousAutoQuestDataToGameState(again);
    EXPECT_EQ(Json::Write(again->Get("farm")), saved);

    // A repeated did keeps the last element; a missing list reads as none and writes null.
    AutoQuestDatabase::SetPreviousAutoQuestDataFramGameState(Dict(
        R"({"farm":{"previous_auto_quests":{"characters_per_quest":[
            {"auto_quest_did":3,"character_dids":[1]},{"auto_quest_did":3,"character_dids":[2]},
            {"auto_quest_did":4}]}}})"));
    EXPECT_TRUE(AutoQuestDatabase::PreviousAutoQuests().empty());
    EXPECT_EQ(*AutoQuestDatabase::PreviousAutoQuestCharacters().at(3), (std::vector<int32_t>{2}));
    // Kind 4 has an entry whose list is unset, which differs from having no entry. The next call
    // has to create the list before it can add to it.
    EXPECT_FALSE(AutoQuestDatabase::PreviousAutoQuestCharacters().at(4).has_value());
    database.AddPreviousAutoQuests(4, 9);
    EXPECT_EQ(*AutoQuestDatabase::PreviousAutoQuestCharacters().at(4), (std::vector<int32_t>{9}));
}

}  // namespace
}  // namespace town::test
