// The "Dialogs" sheet read into dialog package 1, and the records of one of its sequences; the
// demo sheet's found item told inside a chat.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "support/DatabaseFixture.h"
#include "support/LogCapture.h"

namespace town {
namespace {

using platform::LogLevel;

// Loads a "Dialogs" sheet through the database fixture, builds a manager over it and looks at
// dialog package 1, both as the raw sequences it holds and as the records made from one of them.
// Each test adds its sheets first, then loads, then makes the manager, because the manager reads
// the sheet while it is being constructed. Problems with the sheet show up as log lines, while
// asking for a package that does not exist throws.
class DialogPackageTest : public test::DatabaseFixture {
  protected:
    // Goes through GetDialogPackage, which throws when package 1 was not made, so it suits tests
    // whose sheet exists.
    std::string Sequences(const DialogPackageManager& manager) {
        return Json::Write(manager.GetDialogPackage(1).Data()->Get("sequences"));
    }
    test::LogCapture log;
};

// Rows that share a dialog id are gathered into one sequence: here 7 gets two prompts and 9 gets
// one.
TEST_F(DialogPackageTest, RowsBecomePromptsOfTheirSequencesInIdOrder) {
    // Keys 0, 1 and 3 with three rows: the walk passes the gap at 2 and reads all three.
    std::ifstream fixture(TOWN_SOURCE_DIR "/tests/quests/fixtures/Dialogs.csv");
    AddSheet("Dialogs", std::string(std::istreambuf_iterator<char>(fixture), {}));
    ASSERT_TRUE(Load());
    const DictPtr state = Json::Parse("{}").AsDictionary();
    DialogPackageManager manager(state, db_);
    EXPECT_EQ(Sequences(manager),
              R"([{"id":7,"prompts":[{"type":"character","character_icon":"Face.png",)"
              R"("text":"Hello","reward":{"resources":{"5":10}}},)"
              R"({"type":"quest_start","title":"Go","effect":"Fx",)"
              R"("reward":{"resources":{"5":4,"3":6}}}]},)"
              R"({"id":9,"prompts":[{"type":"found_item","title":"Found","icon":"Icon.png",)"
              R"("body":"Body","reward":{"resources":{"3":5},"buildings":{"20":2}}}]}])");

    const DictPtr context = Json::Parse(R"({"rewards":[]})").AsDictionary();
    const auto records = manager.GetDialogPackage(1).GetDialogInputsInSequence(7, context, 3u);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->Type(), "character");
    EXPECT_EQ(records[1]->Type(), "quest_start");
    // The quest start's opening sound is taken from the "effect" of its prompt.
    EXPECT_EQ(records[1]->SoundImmediate(), "Fx");

    // A sequence that does not exist gives an empty list and a warning, not an exception, so
    // callers must cope with having nothing to queue.
    EXPECT_TRUE(manager.GetDialogPackage(1).GetDialogInputsInSequence(8, context, 3u).empty());
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Found no prompts in dialog sequence! SequenceId=8"));
    // The two lookups differ on a missing package: GetDialogPackage throws, FindDialogPackage
    // returns null.
    EXPECT_THROW(manager.GetDialogPackage(2), KeyNotFoundException);
    EXPECT_EQ(manager.FindDialogPackage(2), nullptr);
}

TEST_F(DialogPackageTest, WithoutTheSheetThereIsNoPackage) {
    // The database itself loads from an unrelated sheet, so the failure below is about the missing
    // "Dialogs" sheet alone.
    AddSheet("Other", "i_id,i_did\ni,i\n0,1\n");
    ASSERT_TRUE(Load());
    DialogPackageManager manager(Json::Parse("{}").AsDictionary(), db_);
    // The missing sheet is logged and the manager is still constructed; the exception comes later,
    // when the package is requested.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot find database with sheet name: Dialogs"));
    EXPECT_THROW(manager.GetDialogPackage(1), KeyNotFoundException);
}

TEST_F(DialogPackageTest, AMissingColumnIsLoggedAndReadsAsNothing) {
    // The sheet has a names row, a types row and one data row, with no reward columns. The row
    // still becomes a prompt, holding just the values it has.
    AddSheet("Dialogs", "i_id,i_did,s_type,s_text\ni,i,s,s\n0,7,character,Hi\n");
    ASSERT_TRUE(Load());
    DialogPackageManager manager(Json::Parse("{}").AsDictionary(), db_);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid Columns Name: reward xp"));
    EXPECT_EQ(Sequences(manager), R"([{"id":7,"prompts":[{"type":"character","text":"Hi"}]}])");
}

TEST_F(DialogPackageTest, TheDemoSheetTellsAFoundItemInsideAChatThatKeepsItsSequence) {
    // Reads the content that the game ships, so editing sequence 4 in that sheet can break the
    // expectations below.
    std::ifstream shipped(TOWN_SOURCE_DIR "/content/StreamingAssets/Spreadsheets/Dialogs.csv");
    AddSheet("Dialogs", std::string(std::istreambuf_iterator<char>(shipped), {}));
    ASSERT_TRUE(Load());
    DialogPackageManager manager(Json::Parse("{}").AsDictionary(), db_);
    const DictPtr context = Json::Parse(R"({"rewards":[]})").AsDictionary();
    const auto records = manager.GetDialogPackage(1).GetDialogInputsInSequence(4, context, {});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->Type(), "character");
    EXPECT_EQ(records[2]->Type(), "character");
    // The found item sits between two chats, so it must carry the sequence as they do.
    auto found = std::dynamic_pointer_cast<FoundItemDialogInputData>(records[1]);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Title(), std::optional<std::string>("An old cookbook"));
    EXPECT_EQ(found->SoundBeat(), std::optional<std::string>("Beat_FoundRecipe"));
    // Stored and restored, as on a restart, it still ends sequence 4.
    const auto restored = PersistedDialogInputData::FromPersistenceDict(found->ToPersistenceDict());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->Type(), "found_item");
    EXPECT_EQ(restored->SequenceId(), 4u);
}

}  // namespace
}  // namespace town
