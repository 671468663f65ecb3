/*
 * Checks a binary reader that takes its data from a file or from a byte vector. The fixture's file
 * holds 20 bytes whose values equal their offsets, so an expected value follows from the read
 * position. The parameterised tests run the same reads over both sources and expect equal results.
 * A reader holds one source at a time, so Close has to come before another Open can succeed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/mtools/MBinaryReader.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The cast wraps after 255, so value and offset agree for counts up to 256.
Bytes Range(int count) {
    Bytes bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(i));
    return bytes;
}

class MBinaryReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The length is passed explicitly because the first byte is 0, which would end a C string
        // at once. The temporary vector lives until the whole call is done.
        temp_.Write("f.dat", std::string(reinterpret_cast<const char*>(Range(20).data()), 20));
    }
    std::string FilePath() const { return temp_.Join("f.dat"); }

    TempFolder temp_;
};

TEST_F(MBinaryReaderTest, OpenFailsWithoutData) {
    MBinaryReader reader;
    EXPECT_FALSE(reader.Open(temp_.Join("missing.dat")));
    // This path is the folder itself, which can't be opened as data; an empty vector is refused as
    // well.
    EXPECT_FALSE(reader.Open(temp_.Path()));
    EXPECT_FALSE(reader.Open(Bytes{}));
    EXPECT_FALSE(reader.IsOpen());
    // With nothing open, the bulk read answers with no value while the typed read throws.
    EXPECT_EQ(reader.ReadAllBytes(), std::nullopt);
    EXPECT_THROW(reader.ReadInt(), InvalidOperationException);
}

TEST_F(MBinaryReaderTest, SecondOpenKeepsTheFirstData) {
    MBinaryReader reader(FilePath());
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_FALSE(reader.Open(Bytes{1, 2}));
    EXPECT_EQ(*reader.FilePath, FilePath());
    EXPECT_EQ(reader.FileLength(), 20);
    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_TRUE(reader.Open(Bytes{1, 2}));
    // Bytes in memory have no path, so the earlier file's path must not remain.
    EXPECT_EQ(reader.FilePath, std::nullopt);
    EXPECT_EQ(reader.FileLengthLong(), 2);
}

// The same reads over the file and over its bytes.
class MBinaryReaderSourceTest : public MBinaryReaderTest,
                                public ::testing::WithParamInterface<bool> {
  protected:
    MBinaryReader Open() {
        return GetParam() ? MBinaryReader(FilePath()) : MBinaryReader(Range(20));
    }
};

TEST_P(MBinaryReaderSourceTest, ReadBytesStopsAtTheEnd) {
    MBinaryReader reader = Open();
    // Offset 16 leaves 4 of the 20 bytes, so a request for 10 returns 4. The buffer is still sized
    // for the request, and only the returned count tells which bytes are valid.
    reader.Seek(16);
    Bytes buffer;
    EXPECT_EQ(reader.ReadBytes(10, buffer), 4);
    ASSERT_GE(buffer.size(), 10u);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 4), Bytes({16, 17, 18, 19}));
    EXPECT_EQ(reader.ReadBytes(10, buffer), 0);
    EXPECT_EQ(reader.Pos(), 20);
}

TEST_P(MBinaryReaderSourceTest, ReadAllBytesIgnoresThePosition) {
    MBinaryReader reader = Open();
    // Bytes 0, 1, 2, 3 read as little-endian give 0x03020100. The position is now 4, yet the next
    // call returns all 20 bytes.
    EXPECT_EQ(reader.ReadInt(), 0x03020100);
    EXPECT_EQ(reader.ReadAllBytes(), Range(20));
    EXPECT_EQ(reader.ReadAllBytes(), Range(20));
}

TEST_P(MBinaryReaderSourceTest, TypedReadPastTheEndFails) {
    MBinaryReader reader = Open();
    // Only 3 bytes are left here and an int needs 4.
    reader.Seek(17);
    EXPECT_EQ(reader.Pos(), 17);
    EXPECT_THROW(reader.ReadInt(), EndOfStreamException);
    reader.Seek(18);
    EXPECT_EQ(reader.ReadUShort(), 0x1312);
    EXPECT_THROW(reader.Seek(-1), IOException);
}

INSTANTIATE_TEST_SUITE_P(FileAndBytes, MBinaryReaderSourceTest, ::testing::Bool());

TEST(MBinaryReaderTextTest, StringBytesBecomeTheirCodePoints) {
    // The first two bytes are the count 3, then each byte becomes one character. The second count
    // asks for 5 with a single byte left, so that read throws.
    MBinaryReader reader(Bytes{3, 0, 'a', 0xAC, 0xFF, 5, 0, 'x'});
    EXPECT_EQ(reader.ReadString(), "a\u00ac\u00ff");
    EXPECT_THROW(reader.ReadCharArrayAsString(), EndOfStreamException);
}

TEST(MBinaryReaderTextTest, ReadCharArrayDecodesUtf8Units) {
    // "é", "€", U+1F600 (two units), "z".
    Bytes bytes = {0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, 'z'};
    MBinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadCharArray(2), u"\u00e9\u20ac");
    // The pair does not fit into one unit: it waits for the next read.
    EXPECT_EQ(reader.ReadCharArray(1), u"");
    // The count is in UTF-16 units: two for the pair and one for z. At the end of the data the
    // result is empty and nothing is thrown.
    EXPECT_EQ(reader.ReadCharArray(3), u"\U0001F600z");
    EXPECT_EQ(reader.ReadCharArray(5), u"");
}

}  // namespace
}  // namespace town::test
