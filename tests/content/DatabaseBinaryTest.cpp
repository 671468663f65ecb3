// The binary form of the database: a round trip, and short or damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/DatabaseManager.h"
#include "foundation/Exception.h"
#include "platform/services/FileSystem.h"
#include "support/DatabaseFixture.h"

namespace town {
namespace {

using platform::FileSystem;
using platform::LogLevel;

// Saves three small CSV sheets as an instruction file and a data file and checks what a separate
// manager makes of them. SetUp keeps the bytes of both good files; the tests write cut or altered
// copies under other names, so the originals stay usable as the matching half of a pair.
// ExpectSameAnswers compares a loaded copy with db_ or with known cell values. It serves after a
// good load and also after refused ones, where the copy must still hold what it had.
class DatabaseBinaryTest : public test::DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // The sheet covers int, text and float columns, one of another letter whose "zz" is not
        // kept, a quoted comma, and a last row without its tail cell. The two sheets below add one
        // with no rows and one with text outside ASCII.
        AddSheet("Units", "i_id,s_name,f_rate,x_skip,s_tail\n-\n0,hut,1.5,zz,t\n3,\"a,b\",-2,zz\n");
        AddSheet("Empty", "s_k\n-\n");
        AddSheet("Words", "s_k,s_v\n-\nw,\xC3\xA9t\xC3\xA9\n");
        ASSERT_TRUE(Load());
        db_.SaveBinaryInstruction("db.ins");
        db_.SaveBinaryData("db.dat");
        instruction_ = *FileSystem::ReadAllBytes(temp_.Join("data/db.ins"));
        data_ = *FileSystem::ReadAllBytes(temp_.Join("data/db.dat"));
    }

    // A loaded copy answers as the CSV load did.
    void ExpectSameAnswers(const DatabaseManager& copy) {
        EXPECT_EQ(copy.SheetCount(), 3);
        EXPECT_EQ(copy.GetSheetIndex("Words"), 2);
        EXPECT_EQ(copy.GetHeaderRow("Units"), db_.GetHeaderRow("Units"));
        EXPECT_EQ(copy.GetNumRows("Units"), 2);
        EXPECT_EQ(copy.GetNumRows("Empty"), 0);
        EXPECT_EQ(copy.GetIntCell("Units", "3", "id"), 3);
        EXPECT_EQ(copy.GetStringCell("Units", "3", "name"), "a,b");
        EXPECT_EQ(copy.GetFloatCell("Units", "3", "rate"), -2.0f);
        EXPECT_EQ(copy.GetStringCell("Units", "0", "skip"), std::nullopt);
        EXPECT_EQ(copy.GetStringCell("Units", "0", "tail"), "t");
        // The index is the row's position, so the row keyed "3" is at 1.
        EXPECT_EQ(copy.GetRowIndex(0, "3"), 1);
        EXPECT_EQ(copy.GetStringCell("Words", "w", "v"), "\xC3\xA9t\xC3\xA9");
    }

    std::vector<uint8_t> instruction_;
    std::vector<uint8_t> data_;
};

TEST_F(DatabaseBinaryTest, RoundTripsLookups) {
    DatabaseManager copy;
    copy.Initialize();
    ASSERT_TRUE(copy.LoadDatabaseFromInstruction("db.ins", "db.dat"));
    ExpectSameAnswers(copy);
    // The short row was written with empty values.
    EXPECT_EQ(copy.GetStringCell("Units", "3", "tail"), "");
}

TEST_F(DatabaseBinaryTest, EveryTruncatedFileIsRefused) {
    DatabaseManager copy;
    copy.Initialize();
    // A good load comes first so that there is something to lose; the final check would prove
    // little on an empty manager.
    ASSERT_TRUE(copy.LoadDatabaseFromInstruction("db.ins", "db.dat"));
    const struct {
        const char* file;
        const std::vector<uint8_t>& bytes;
    } files[] = {{"db.ins", instruction_}, {"db.dat", data_}};
    for (const auto& f : files) {
        // The lengths run from 0 to one byte short of the full file, so each possible cut is
        // tried. The whole length is left out because it would load.
        for (size_t length = 0; length < f.bytes.size(); ++length) {
            std::vector<uint8_t> cut(f.bytes.begin(), f.bytes.begin() + length);
            ASSERT_TRUE(FileSystem::WriteAllBytes(temp_.Join("data/cut"), cut));
            // One file of the pair is replaced by the cut and the other stays whole. The
            // std::string is needed because == on two char pointers compares addresses, not text.
            std::string ins = f.file == std::string("db.ins") ? "cut" : "db.ins";
            std::string dat = f.file == std::string("db.dat") ? "cut" : "db.dat";
            EXPECT_FALSE(copy.LoadDatabaseFromInstruction(ins, dat)) << f.file << " " << length;
        }
    }
    EXPECT_TRUE(log_.Contains(LogLevel::Error,
                              "DatabaseManager: binary file cut is short or damaged: Unable to "
                              "read beyond the end of the stream."));
    ExpectSameAnswers(copy);  // nothing of a refused file was taken
}

TEST_F(DatabaseBinaryTest, DamagedCountsAreRefusedBeforeAllocating) {
    // Sheet count at 4, the first record's row count at 4 + 4 * 4, its column count after it.
    const size_t offsets[] = {4, 20, 24};
    for (size_t offset : offsets) {
        std::vector<uint8_t> bad = instruction_;
        // The bytes FF FF FF 7F, lowest first, read as 2147483647. The number is positive, so a
        // check for negative counts alone would let it through.
        for (size_t k = 0; k < 4; ++k) bad[offset + k] = k == 3 ? 0x7F : 0xFF;
        ASSERT_TRUE(FileSystem::WriteAllBytes(temp_.Join("data/bad.ins"), bad));
        DatabaseManager copy;
        EXPECT_FALSE(copy.LoadDatabaseFromInstruction("bad.ins", "db.dat")) << offset;
    }
    std::vector<uint8_t> unknownType = instruction_;
    // The first column's type code follows the five numbers and the file name "Units.csv".
    size_t typeAt = 8 + 20 + 2 + 9 + 2 + 2;
    // The offset adds up to 43 by hand. If the layout moves, this stops the test here, before it
    // changes some other byte and passes for the wrong reason.
    ASSERT_EQ(unknownType[typeAt], 1);  // i_id
    unknownType[typeAt] = 9;
    ASSERT_TRUE(FileSystem::WriteAllBytes(temp_.Join("data/bad.ins"), unknownType));
    DatabaseManager copy;
    EXPECT_FALSE(copy.LoadDatabaseFromInstruction("bad.ins", "db.dat"));
}

TEST_F(DatabaseBinaryTest, SaveThatFailsHalfwayKeepsTheOldFiles) {
    // A text one unit too long for its 16-bit count, in a sheet after the first.
    AddSheet("Long", "s_k,s_v\n-\nw," + std::string(65536, 'a') + "\n");
    // Load succeeds because the limit concerns just the binary form: a 16-bit count ends at 65535
    // and this text has 65536 characters.
    ASSERT_TRUE(Load());
    // The long text sits in the fourth sheet, so the exception comes when earlier sheets have
    // already been handled.
    EXPECT_THROW(db_.SaveBinaryData("db.dat"), ArgumentException);
    EXPECT_EQ(*FileSystem::ReadAllBytes(temp_.Join("data/db.dat")), data_);
    // No partly written file may stay behind under a ".part" name either.
    EXPECT_EQ(FileSystem::ListFiles(temp_.Join("data"), "*.part").size(), 0u);
    DatabaseManager copy;
    // The old pair still loads together, although db_ itself now holds four sheets.
    EXPECT_TRUE(copy.LoadDatabaseFromInstruction("db.ins", "db.dat"));
}

TEST_F(DatabaseBinaryTest, MissingFilesAndVersionZeroLoadNothing) {
    DatabaseManager copy;
    EXPECT_FALSE(copy.LoadDatabaseFromInstruction("none.ins", "db.dat"));
    EXPECT_TRUE(log_.Contains(
        LogLevel::Info, "DatabaseManager.LoadBinaryInstructions: Failed to get path to none.ins"));
    // The instruction file is good here, so the refusal comes from the data file alone.
    EXPECT_FALSE(copy.LoadDatabaseFromInstruction("db.ins", "none.dat"));
    EXPECT_TRUE(log_.Contains(LogLevel::Info,
                              "DatabaseManager.LoadDatabase: Failed to get path to none.dat"));
    std::vector<uint8_t> zero = instruction_;
    // Clearing the first byte is enough to make the version zero; the rest of the file stays
    // valid.
    zero[0] = 0;
    ASSERT_TRUE(FileSystem::WriteAllBytes(temp_.Join("data/zero.ins"), zero));
    // Starting with one entry shows that the call empties the vector, since an untouched one would
    // still hold it.
    std::vector<DatabaseManager::SheetInfo> infos(1);
    EXPECT_TRUE(copy.LoadBinaryInstruction("zero.ins", infos));
    EXPECT_TRUE(infos.empty());
    // Reading a version-zero instruction file counts as success but yields no sheets, and a load
    // without sheets reports false.
    EXPECT_FALSE(copy.LoadDatabaseFromInstruction("zero.ins", "db.dat"));
    EXPECT_FALSE(copy.HasData());
}

}  // namespace
}  // namespace town
