/*
 * Checks a binary file writer by comparing the bytes that end up on disk, so the format is pinned
 * without help from the reader; one round trip then ties the two together. Numbers are
 * little-endian, and strings carry a two-byte count. Other tests cover the choices made at Open:
 * keep or delete the old content, create the folder, keep a backup. Failures to open, or to write
 * out at Close, are looked for in the console log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/mtools/MBinaryReader.h"
#include "foundation/mtools/MBinaryWriter.h"
#include "foundation/mtools/MBufferWriter.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Binary mode keeps line-end bytes unchanged. A missing file gives the same empty result as an
// empty one, so a test that cares about the difference has to check that the file exists.
Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A bool, a plain char or a pointer to other text has no Write: each would be a silent guess.
template <class W>
concept WritesBool = requires(W& w) {
    w.Write(true);
};
template <class W>
concept WritesPlainChar = requires(W& w) {
    // A char promotes to int, so without a barrier 'a' could go out as a four-byte number.
    w.Write('a');
};
template <class W>
concept WritesWideLiteral = requires(W& w) {
    // The literal decays to a pointer, and a pointer converts to bool, so a plain bool overload
    // would accept this text.
    w.Write(U"a");
};
// A requires expression is false when the call doesn't compile, so an overload that begins to
// accept one of these arguments breaks the build here.
static_assert(!WritesBool<MBinaryWriter> && !WritesBool<MBufferWriter>);
static_assert(!WritesPlainChar<MBinaryWriter> && !WritesPlainChar<MBufferWriter>);
static_assert(!WritesWideLiteral<MBinaryWriter> && !WritesWideLiteral<MBufferWriter>);

class MBinaryWriterTest : public ::testing::Test {
  protected:
    // Writes through a fresh writer on a new file and gives the file's bytes.
    template <class F>
    Bytes Written(F&& write) {
        std::string path = temp_.Join("out.dat");
        {
            MBinaryWriter writer;
            // The path is the same on each call and opening doesn't cut an old file. Without the
            // delete flag a short case would keep the tail of a longer one before it.
            EXPECT_TRUE(writer.Open(path, true));
            write(writer);
            // Bytes may still be buffered, so the file has to be closed before it is read back.
            writer.Close();
        }
        return FileBytes(path);
    }

    // The level is static, so it is set for each test; the tests that search the console log
    // depend on it.
    void SetUp() override { MVUtils::LOG_LEVEL = MVUtils::LogLevel::INFO; }

    StaticStateGuard guard_;
    LogCapture logs_;
    TempFolder temp_;
};

TEST_F(MBinaryWriterTest, EncodesEachValueKind) {
    struct Case {
        const char* name;
        std::function<void(MBinaryWriter&)> write;
        Bytes bytes;
    };
    // A string is a count and then the low byte of each UTF-16 unit, while a char or char array is
    // UTF-8 with no count: U+00E9 is E9 in a raw string but C3 A9 in a char array. For numbers the
    // lowest byte comes first: int16 -2 is 0xFFFE, stored as FE FF, and float 1.0 is 0x3F800000,
    // stored as 00 00 80 3F.
    const Case cases[] = {
        {"string abc", [](MBinaryWriter& w) { w.Write("abc"); }, {3, 0, 'a', 'b', 'c'}},
        {"std::string", [](MBinaryWriter& w) { w.Write(std::string("ab")); }, {2, 0, 'a', 'b'}},
        {"null string", [](MBinaryWriter& w) { w.Write(std::optional<std::string>()); }, {0, 0}},
        {"null C text",
         [](MBinaryWriter& w) { w.Write(static_cast<const char*>(nullptr)); },
         {0, 0}},
        {"U+20AC keeps its low byte", [](MBinaryWriter& w) { w.Write("\u20ac"); }, {1, 0, 0xAC}},
        {"char U+00E9 as UTF-8", [](MBinaryWriter& w) { w.Write(u'\u00e9'); }, {0xC3, 0xA9}},
        {"char U+20AC as UTF-8", [](MBinaryWriter& w) { w.Write(u'\u20ac'); }, {0xE2, 0x82, 0xAC}},
        {"char array",
         [](MBinaryWriter& w) { w.Write(std::u16string_view(u"a\u00e9")); },
         {'a', 0xC3, 0xA9}},
        {"char array prefix",
         [](MBinaryWriter& w) { w.Write(std::u16string_view(u"abc"), 2); },
         {'a', 'b'}},
        {"raw string", [](MBinaryWriter& w) { w.WriteRawString("a\u00e9"); }, {'a', 0xE9}},
        {"null raw string", [](MBinaryWriter& w) { w.WriteRawString(std::nullopt); }, {}},
        {"byte array",
         [](MBinaryWriter& w) {
             // No count is written, so whoever reads this back must know the length.
             w.Write(Bytes{9, 8, 7});
         },
         {9, 8, 7}},
        {"byte", [](MBinaryWriter& w) { w.Write(uint8_t{0xFE}); }, {0xFE}},
        {"signed byte", [](MBinaryWriter& w) { w.Write(int8_t{-2}); }, {0xFE}},
        {"int16", [](MBinaryWriter& w) { w.Write(int16_t{-2}); }, {0xFE, 0xFF}},
        {"uint16", [](MBinaryWriter& w) { w.Write(uint16_t{0x0102}); }, {0x02, 0x01}},
        {"int32", [](MBinaryWriter& w) { w.Write(0x01020304); }, {4, 3, 2, 1}},
        {"uint32", [](MBinaryWriter& w) { w.Write(0xFFFFFFFEu); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"int64",
         [](MBinaryWriter& w) { w.Write(int64_t{0x0102030405060708}); },
         {8, 7, 6, 5, 4, 3, 2, 1}},
        {"uint64", [](MBinaryWriter& w) { w.Write(uint64_t{1}); }, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"float", [](MBinaryWriter& w) { w.Write(1.0f); }, {0, 0, 0x80, 0x3F}},
        {"double", [](MBinaryWriter& w) { w.Write(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
    };
    for (const auto& c : cases) EXPECT_EQ(Written(c.write), c.bytes) << c.name;
}

TEST_F(MBinaryWriterTest, StringCountIsBoundedBySixteenBits) {
    // 65535 is the largest number two bytes can hold: FF FF and then the text, 65537 bytes in all.
    Bytes longest = Written([](MBinaryWriter& w) { w.Write(std::string(65535, 'x')); });
    ASSERT_EQ(longest.size(), 65537u);
    EXPECT_EQ(longest[0], 0xFF);
    EXPECT_EQ(longest[1], 0xFF);

    // Code units count, not UTF-8 bytes: 40000 two-byte characters fit.
    std::string accented;
    for (int i = 0; i < 40000; ++i) accented += "\u00e9";
    // The text takes 80000 bytes in UTF-8, but each character is written as one byte: 2 + 40000 =
    // 40002.
    EXPECT_EQ(Written([&](MBinaryWriter& w) { w.Write(accented); }).size(), 40002u);

    for (size_t length : {size_t{65536}, size_t{70000}}) {
        Bytes written = Written([&](MBinaryWriter& w) {
            w.Write(uint8_t{1});
            // The length is checked before anything is written, so the position stays at 1 and the
            // file holds just the earlier byte. A count cut to 16 bits would read 0 for 65536 and
            // 4464 for 70000.
            EXPECT_THROW(w.Write(std::string(length, 'x')), ArgumentException) << length;
            EXPECT_EQ(w.Pos(), 1) << length;
        });
        EXPECT_EQ(written, Bytes{1}) << length;
    }
}

TEST_F(MBinaryWriterTest, WritesOverAnExistingFileWithoutCuttingIt) {
    std::string path = temp_.Join("old.dat");
    temp_.Write("old.dat", std::string(100, 'o'));
    {
        // Opening without the delete flag starts at offset 0 and keeps the old length: 10 bytes
        // are replaced and the other 90 stay. The end of the scope closes the file, with no call
        // to Close.
        MBinaryWriter writer(path);
        ASSERT_TRUE(writer.IsOpen());
        writer.WriteRawString("0123456789");
    }
    Bytes bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), 100u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 10), "0123456789");
    EXPECT_EQ(bytes[10], 'o');
    EXPECT_EQ(bytes[99], 'o');
}

TEST_F(MBinaryWriterTest, DeleteExistingStartsAnEmptyFile) {
    temp_.Write("old.dat", std::string(100, 'o'));
    MBinaryWriter writer;
    // The same 100-byte file as above, but the delete flag leaves nothing of it: the result is one
    // byte long.
    ASSERT_TRUE(writer.Open(temp_.Join("old.dat"), true));
    writer.Write(uint8_t{1});
    writer.Close();
    EXPECT_EQ(FileBytes(temp_.Join("old.dat")), Bytes{1});
}

TEST_F(MBinaryWriterTest, BackupExtensionReplacesTheOldBackup) {
    temp_.Write("a.dat", "current");
    temp_.Write("a.dat.bak", "older backup");
    MBinaryWriter writer;
    // The extension is given without its dot. The old content ends up in a.dat.bak, and a.dat
    // starts empty even though the delete flag is false.
    ASSERT_TRUE(writer.Open(temp_.Join("a.dat"), false, false, "bak"));
    writer.Close();
    EXPECT_EQ(FileBytes(temp_.Join("a.dat.bak")), Bytes({'c', 'u', 'r', 'r', 'e', 'n', 't'}));
    EXPECT_TRUE(std::filesystem::exists(temp_.Join("a.dat")));
    EXPECT_EQ(std::filesystem::file_size(temp_.Join("a.dat")), 0u);
}

TEST_F(MBinaryWriterTest, CreatesTheFolderOnlyWhenAsked) {
    std::string path = temp_.Join("new/folder/f.dat");
    MBinaryWriter writer;
    // The third argument decides whether missing folders are created. After the refusal the writer
    // is still closed, so the same object can try again.
    EXPECT_FALSE(writer.Open(path, true, false));
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_NE(LogCapture::ConsoleLog().find("Could not open the file " + path), std::string::npos);
    EXPECT_TRUE(writer.Open(path, true, true));
    EXPECT_EQ(*writer.GetFilePath(), path);
}

TEST_F(MBinaryWriterTest, SecondOpenKeepsTheFirstFile) {
    MBinaryWriter writer;
    ASSERT_TRUE(writer.Open(temp_.Join("first.dat")));
    // True here means that the writer is open, not that this path was opened: the second file is
    // never created.
    EXPECT_TRUE(writer.Open(temp_.Join("second.dat")));
    EXPECT_EQ(*writer.GetFilePath(), temp_.Join("first.dat"));
    EXPECT_FALSE(std::filesystem::exists(temp_.Join("second.dat")));
    writer.Close();
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_THROW(writer.Write(1), InvalidOperationException);
}

TEST_F(MBinaryWriterTest, SeekMovesFromTheStart) {
    Bytes bytes = Written([](MBinaryWriter& w) {
        w.Write(0);
        // The int has written four zero bytes; going back to offset 1 replaces the second and
        // leaves the length at 4.
        w.Seek(1);
        EXPECT_EQ(w.Pos(), 1);
        w.Write(uint8_t{7});
        EXPECT_THROW(w.Seek(-1), IOException);
    });
    EXPECT_EQ(bytes, Bytes({0, 7, 0, 0}));
}

TEST_F(MBinaryWriterTest, LostBytesAtCloseAreLogged) {
    // This Linux device can be opened, but writing to it fails for lack of space. Systems without
    // it skip the test.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    MBinaryWriter writer;
    ASSERT_TRUE(writer.Open("/dev/full"));
    // The four bytes are only buffered here, so the loss shows at Close, which logs it, doesn't
    // throw and still leaves the writer closed.
    writer.Write(1);
    writer.Close();
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_NE(LogCapture::ConsoleLog().find("Could not write and close the file /dev/full"),
              std::string::npos);
}

TEST_F(MBinaryWriterTest, ReaderReadsBackWhatTheWriterWrote) {
    std::string path = temp_.Join("round.dat");
    {
        MBinaryWriter w;
        ASSERT_TRUE(w.Open(path, true));
        // The file holds no type marks, so the reads below must follow the same order and types.
        // The unsigned values lie above the signed range, so a mix-up would show: 200 read as a
        // signed byte is -56.
        w.Write(uint8_t{200});
        w.Write(int8_t{-100});
        w.Write(uint16_t{65000});
        w.Write(int16_t{-30000});
        w.Write(4000000000u);
        w.Write(-2000000000);
        w.Write(uint64_t{18000000000000000000u});
        w.Write(int64_t{-9000000000000000000});
        w.Write(0.25f);
        w.Write(-1e300);
        w.Write("caf\u00e9 \u20ac");
    }
    MBinaryReader r(path);
    ASSERT_TRUE(r.IsOpen());
    EXPECT_EQ(r.ReadByte(), 200);
    EXPECT_EQ(r.ReadSByte(), -100);
    EXPECT_EQ(r.ReadUShort(), 65000);
    EXPECT_EQ(r.ReadShort(), -30000);
    EXPECT_EQ(r.ReadUInt(), 4000000000u);
    EXPECT_EQ(r.ReadInt(), -2000000000);
    EXPECT_EQ(r.ReadULong(), 18000000000000000000u);
    EXPECT_EQ(r.ReadLong(), -9000000000000000000);
    EXPECT_EQ(r.ReadSingle(), 0.25f);
    EXPECT_EQ(r.ReadDouble(), -1e300);
    // Characters above 255 keep only their low byte.
    EXPECT_EQ(r.ReadString(), "caf\u00e9 \u00ac");
    // The data must be used up at this point; a read that succeeded would mean that the writer had
    // put out extra bytes.
    EXPECT_THROW(r.ReadByte(), EndOfStreamException);
}

}  // namespace
}  // namespace town::test
