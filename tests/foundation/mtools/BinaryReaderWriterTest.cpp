/*
 * Fixes the byte layout that the writer produces and checks that the reader understands it. The
 * writer collects its bytes in memory; a test stores them as a resource file, and a reader opens
 * that by its path without the ending. The data carries no type marks, so reads must follow the
 * order and types of the writes. The remaining tests cover absent texts, a missing resource and
 * string counts that cannot be right.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/mtools/BinaryReader.h"
#include "foundation/mtools/BinaryWriter.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "world/grid/AlignedBox.h"

namespace town::test {
namespace {

using Bytes = std::vector<uint8_t>;

class BinaryReaderWriterTest : public TempFolderTest {
  protected:
    // Stores bytes as the resource "data/name" and opens a reader on it.
    void Store(const std::string& name, const Bytes& bytes) {
        // The file goes into the Resources folder with a .bytes ending, and readers then ask for
        // just "data/name".
        temp_.Write("content/Resources/data/" + name + ".bytes",
                    std::string(bytes.begin(), bytes.end()));
    }

    LogCapture logs_;
};

TEST_F(BinaryReaderWriterTest, WritesThePlatformLayout) {
    struct Case {
        const char* name;
        std::function<void(BinaryWriter&)> write;
        Bytes bytes;
    };
    // Numbers go out lowest byte first: int16 -2 is 0xFFFE and becomes FE FF, and 1.0f,
    // 0x3F800000, ends in 80 3F. A text is its UTF-8 byte count followed by the bytes, so the one
    // accented letter counts as 2. The literal row guards against a character pointer being taken
    // for a bool.
    const Case cases[] = {
        {"bool", [](BinaryWriter& w) { w.Write(true); }, {1}},
        {"int16", [](BinaryWriter& w) { w.Write(int16_t{-2}); }, {0xFE, 0xFF}},
        {"uint32", [](BinaryWriter& w) { w.Write(0x01020304u); }, {4, 3, 2, 1}},
        {"vector2",
         [](BinaryWriter& w) { w.Write(platform::Vector2(1, 2)); },
         {0, 0, 0x80, 0x3F, 0, 0, 0, 0x40}},
        {"box",
         [](BinaryWriter& w) { w.Write(AlignedBox(1, 2, 0, 0)); },
         {0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"string literal", [](BinaryWriter& w) { w.Write("\u00e9"); }, {2, 0xC3, 0xA9}},
        {"empty string", [](BinaryWriter& w) { w.Write(std::string()); }, {0}},
    };
    for (const auto& c : cases) {
        BinaryWriter writer;
        c.write(writer);
        EXPECT_EQ(writer.GetBytes(), c.bytes) << c.name;
    }
    BinaryWriter writer;
    writer.Write(std::string(200, 'x'));
    // The count is written in groups of 7 bits, lowest first, with the top bit set when more
    // follow. 200 leaves 72 in the first group, 72 + 128 = 0xC8, and 1 in the second. Two count
    // bytes and 200 letters make 202.
    EXPECT_EQ(Bytes(writer.GetBytes().begin(), writer.GetBytes().begin() + 2), Bytes({0xC8, 0x01}));
    EXPECT_EQ(writer.GetBytes().size(), 202u);
    // Opening drops what was written before, so one writer can be used again.
    writer.Open("unused");
    EXPECT_TRUE(writer.GetBytes().empty());
}

TEST_F(BinaryReaderWriterTest, ReaderReadsWhatTheWriterWrote) {
    BinaryWriter writer;
    writer.Write(true);
    writer.Write(uint8_t{250});
    writer.Write(int16_t{-300});
    // 60000 is too large for a signed 16 bit number, and 3000000000 below for a signed 32 bit one,
    // so reading with the wrong sign would show.
    writer.Write(uint16_t{60000});
    writer.Write(-70000);
    writer.Write(3000000000u);
    writer.Write(1.5f);
    writer.Write(-2.25);
    writer.Write(platform::Vector2(1, -1));
    writer.Write(platform::Vector3(1, 2, 3));
    writer.Write(AlignedBox(-1, 1, -2, 2));
    // The text takes 303 bytes, as the euro sign needs three, so its count needs two groups.
    writer.Write(std::string(300, 'y') + "\u20ac");
    Store("all", writer.GetBytes());

    BinaryReader reader("data/all");
    ASSERT_TRUE(reader.HasData());
    bool b = false;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    float f = 0;
    double d = 0;
    platform::Vector2 v2;
    platform::Vector3 v3;
    AlignedBox box;
    std::string text;
    // The type of each variable picks the overload and with it the number of bytes consumed, so
    // one wrong type would shift all later reads.
    reader.Read(b);
    reader.Read(u8);
    reader.Read(i16);
    reader.Read(u16);
    reader.Read(i32);
    reader.Read(u32);
    reader.Read(f);
    reader.Read(d);
    reader.Read(v2);
    reader.Read(v3);
    reader.Read(box);
    reader.Read(text);
    EXPECT_TRUE(b);
    EXPECT_EQ(u8, 250);
    EXPECT_EQ(i16, -300);
    EXPECT_EQ(u16, 60000);
    EXPECT_EQ(i32, -70000);
    EXPECT_EQ(u32, 3000000000u);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.25);
    EXPECT_EQ(v2.x, 1);
    EXPECT_EQ(v2.y, -1);
    EXPECT_EQ(v3.z, 3);
    EXPECT_EQ(box.xmin, -1);
    EXPECT_EQ(box.ymax, 2);
    EXPECT_EQ(text, std::string(300, 'y') + "\u20ac");
    // The data is used up exactly; not even one more byte can be read.
    EXPECT_THROW(reader.Read(b), EndOfStreamException);
}

TEST_F(BinaryReaderWriterTest, AnAbsentTextStaysAbsentAndPlainReadsSeeEmpty) {
    BinaryWriter writer;
    writer.WriteNullable(std::nullopt);
    writer.WriteNullable(std::string());
    writer.WriteNullable(std::string("ab"));
    writer.WriteNullable(std::nullopt);
    // An absent text is 80 00, a zero count spread over two groups, while an empty one is the
    // single byte 00. A plain read decodes both as a count of 0, so it sees an empty text.
    EXPECT_EQ(writer.GetBytes(), Bytes({0x80, 0x00, 0x00, 0x02, 'a', 'b', 0x80, 0x00}));
    Store("nullable", writer.GetBytes());
    BinaryReader reader("data/nullable");
    EXPECT_EQ(reader.ReadNullable(), std::nullopt);
    EXPECT_EQ(reader.ReadNullable(), std::optional<std::string>(""));
    EXPECT_EQ(reader.ReadNullable(), std::optional<std::string>("ab"));
    // Starts filled, to show that the read replaces old content even when the count is 0.
    std::string text = "x";
    reader.Read(text);
    EXPECT_EQ(text, "");
}

TEST_F(BinaryReaderWriterTest, NonZeroByteIsTrue) {
    Store("flags", {0, 2});
    BinaryReader reader("data/flags");
    // Each flag starts as the opposite of what is expected, so a read that did nothing would fail.
    bool first = true, second = false;
    reader.Read(first);
    reader.Read(second);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
}

TEST_F(BinaryReaderWriterTest, MissingResourceLeavesNoData) {
    BinaryReader reader;
    // Opening a missing resource does not throw; HasData tells the caller, and the first read
    // fails.
    reader.Open("data/missing");
    EXPECT_FALSE(reader.HasData());
    int32_t value = 0;
    EXPECT_THROW(reader.Read(value), InvalidOperationException);
}

TEST_F(BinaryReaderWriterTest, BadStringCountsFail) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool format;
    };
    // A count may take at most five groups. In the second row four full groups give 28 set bits
    // and 0x0F adds four more, making 32, too many for a signed count. The third row has a valid
    // count of 5 but only one byte after it, so it fails as the end of the data and not as a
    // format fault.
    const Case cases[] = {
        {"six groups", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, true},
        {"past 31 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, true},
        {"longer than the data", {5, 'a'}, false},
    };
    for (const auto& c : cases) {
        Store("bad", c.bytes);
        BinaryReader reader("data/bad");
        std::string text;
        if (c.format) {
            EXPECT_THROW(reader.Read(text), FormatException) << c.name;
        } else {
            EXPECT_THROW(reader.Read(text), EndOfStreamException) << c.name;
        }
    }
}

}  // namespace
}  // namespace town::test
