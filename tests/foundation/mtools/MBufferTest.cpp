/*
 * Checks a writer and a reader that keep their data in memory as a list of chunks. Data passes
 * from the writer through Chunks, which cuts each storage to its used length, and through Feed,
 * which wraps the arrays in MBuffer objects and opens a reader on them. A value stays whole inside
 * one chunk, so both sides must move on to the next chunk when the current one has no room or too
 * few bytes left. Pos and Seek count used bytes over all chunks, not storage size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/mtools/MBuffer.h"
#include "foundation/mtools/MBufferReader.h"
#include "foundation/mtools/MBufferWriter.h"

namespace town::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The data of every chunk, as a caller takes them out to store them.
std::vector<Bytes> Chunks(const MBufferWriter& writer) {
    std::vector<Bytes> chunks;
    for (int32_t i = 0; i < writer.BuffersCount(); ++i) {
        const Bytes* storage = nullptr;
        // The storage has the full chunk size, and only the returned length tells how much of it
        // is data. A chunk of 100 holding one int gives 4.
        int32_t length = writer.GetBuffer(storage, i);
        chunks.emplace_back(storage->begin(), storage->begin() + length);
    }
    return chunks;
}

// A reader over chunks made from stored arrays.
void Feed(MBufferReader& reader, const std::vector<Bytes>& chunks) {
    std::vector<std::shared_ptr<MBuffer>> buffers;
    for (const auto& c : chunks) buffers.push_back(std::make_shared<MBuffer>(c));
    // The chunks must be set before Open, which fails without them; the path plays no part.
    reader.SetBuffers(buffers);
    // ASSERT_TRUE returns from this helper alone, so the calling test continues after a failure.
    ASSERT_TRUE(reader.Open(""));
}

TEST(MBufferTest, ChunkSizeOutsideTheRangeBecomesTheMaximum) {
    struct Case {
        int32_t asked;
        int32_t size;
    };
    // Sizes from 5 to 32768 are kept. One that is too small also becomes the maximum and not the
    // minimum: 4 gives 32768.
    const Case cases[] = {{4, 32768},     {5, 5},         {100, 100},
                          {32768, 32768}, {40000, 32768}, {-1, 32768}};
    for (const auto& c : cases) {
        MBuffer chunk(c.asked);
        EXPECT_EQ(chunk.bufferSize, c.size) << c.asked;
        EXPECT_EQ(static_cast<int32_t>(chunk.buffer.size()), c.size) << c.asked;
        MBufferWriter writer(c.asked);
        const Bytes* storage = nullptr;
        // The writer has a chunk at index 0 before anything is written, and its size follows the
        // same rule.
        writer.GetBuffer(storage, 0);
        EXPECT_EQ(static_cast<int32_t>(storage->size()), c.size) << c.asked;
    }
}

TEST(MBufferWriterTest, EncodesWithFourByteCounts) {
    struct Case {
        const char* name;
        std::function<void(MBufferWriter&)> write;
        Bytes bytes;
    };
    // Unlike the file format, the count takes four bytes and a char array has one too. A single
    // char is only its low byte, so U+20AC becomes AC and can't be restored.
    const Case cases[] = {
        {"string abc", [](MBufferWriter& w) { w.Write("abc"); }, {3, 0, 0, 0, 'a', 'b', 'c'}},
        {"null string",
         [](MBufferWriter& w) { w.Write(std::optional<std::string>()); },
         {0, 0, 0, 0}},
        {"U+20AC keeps its low byte",
         [](MBufferWriter& w) { w.Write("\u20ac"); },
         {1, 0, 0, 0, 0xAC}},
        {"char: low byte", [](MBufferWriter& w) { w.Write(u'\u20ac'); }, {0xAC}},
        {"char array",
         [](MBufferWriter& w) { w.Write(std::u16string_view(u"ab")); },
         {2, 0, 0, 0, 'a', 'b'}},
        {"char array prefix",
         [](MBufferWriter& w) { w.Write(std::u16string_view(u"abc"), 1); },
         {1, 0, 0, 0, 'a'}},
        {"raw string", [](MBufferWriter& w) { w.WriteRawString("ab"); }, {'a', 'b'}},
        {"int64",
         [](MBufferWriter& w) { w.Write(int64_t{0x0102030405060708}); },
         {8, 7, 6, 5, 4, 3, 2, 1}},
        {"int16", [](MBufferWriter& w) { w.Write(int16_t{-2}); }, {0xFE, 0xFF}},
        {"double", [](MBufferWriter& w) { w.Write(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
    };
    for (const auto& c : cases) {
        MBufferWriter writer(100);
        c.write(writer);
        // Each case is far smaller than 100 bytes, so it stays in one chunk and Pos equals its
        // length.
        ASSERT_EQ(writer.BuffersCount(), 1) << c.name;
        EXPECT_EQ(Chunks(writer)[0], c.bytes) << c.name;
        EXPECT_EQ(writer.Pos(), static_cast<int32_t>(c.bytes.size())) << c.name;
    }
    MBufferWriter writer(100);
    // A prefix of 3 is longer than the two units given, so the call is refused.
    EXPECT_THROW(writer.Write(std::u16string_view(u"ab"), 3), ArgumentException);
}

TEST(MBufferWriterTest, ValueThatReachesTheLastByteStartsANewChunk) {
    MBufferWriter writer(100);
    // 24 ints fill 96 of the 100 bytes. A value goes into the current chunk only while its size
    // plus the used bytes stays below the chunk size.
    for (int i = 0; i < 24; ++i) writer.Write(i);
    ASSERT_EQ(writer.BuffersCount(), 1);
    writer.Write(uint8_t{1});   // 1 + 96 < 100
    writer.Write(uint16_t{2});  // 2 + 97 < 100
    ASSERT_EQ(writer.BuffersCount(), 1);
    writer.Write(3);  // 99 + 4 >= 100
    ASSERT_EQ(writer.BuffersCount(), 2);
    EXPECT_EQ(Chunks(writer)[0].size(), 99u);
    EXPECT_EQ(Chunks(writer)[1], Bytes({3, 0, 0, 0}));
    // Pos adds up the used lengths, 99 + 4; the byte left free in the first chunk doesn't count.
    EXPECT_EQ(writer.Pos(), 103);

    MBufferWriter exact(100);
    for (int i = 0; i < 24; ++i) exact.Write(i);
    // The value would fit exactly, but reaching the chunk size is already too much, so a second
    // chunk begins.
    exact.Write(5);  // 96 + 4 >= 100
    EXPECT_EQ(exact.BuffersCount(), 2);
}

TEST(MBufferWriterTest, ValueLargerThanAnEmptyChunkIsRefused) {
    MBufferWriter writer(10);
    writer.Write(uint8_t{1});
    // Count and text need 4 + 6 bytes: a chunk of 10 never uses its last byte.
    EXPECT_THROW(writer.Write("abcdef"), ArgumentException);
    EXPECT_THROW(writer.WriteRawString(std::string(10, 'x')), ArgumentException);
    // The refusals come before a new chunk is started, so the chunk count and position are as they
    // were.
    EXPECT_EQ(writer.BuffersCount(), 1);
    EXPECT_EQ(writer.Pos(), 1);
    // 4 + 5 = 9 bytes fit an empty chunk of 10, but not behind the byte already written (1 + 9 >=
    // 10), so they go into a second chunk.
    writer.Write("abcde");
    EXPECT_EQ(writer.BuffersCount(), 2);
}

TEST(MBufferWriterTest, GetBufferOutsideTheChunksGivesNothing) {
    MBufferWriter writer(100);
    writer.Write(7);
    const Bytes other;
    // Starts out pointing at a real vector, so a null afterwards shows that the call itself reset
    // it.
    const Bytes* storage = &other;
    EXPECT_EQ(writer.GetBuffer(storage, writer.BuffersCount()), 0);
    EXPECT_EQ(storage, nullptr);
    storage = &other;
    EXPECT_EQ(writer.GetBuffer(storage, -1), 0);
    EXPECT_EQ(storage, nullptr);
    EXPECT_EQ(writer.GetBuffer(storage, 0), 4);
    EXPECT_EQ(storage->size(), 100u);
}

TEST(MBufferWriterTest, OpensAsTheInterfaceSays) {
    MBufferWriter writer(100);
    EXPECT_TRUE(writer.IsOpen());
    // The writer is open from construction on, and in these calls the answer changes with the
    // third argument: false without it, true once it is set.
    EXPECT_FALSE(writer.Open("f"));
    EXPECT_FALSE(writer.Open("f", true));
    EXPECT_TRUE(writer.Open("f", true, true));
    EXPECT_TRUE(writer.Open("f", true, true, "bak"));
}

TEST(MBufferReaderTest, ReadsBackWhatTheWriterWroteAcrossChunks) {
    // With 20 bytes a chunk the values spread over four: the first six use 14, the two 64-bit
    // integers 16, the float and double 12, and the string, char and char array 16. The float
    // starts a new chunk because 16 + 4 reaches 20.
    MBufferWriter writer(20);
    writer.Write(uint8_t{200});
    writer.Write(int8_t{-100});
    writer.Write(uint16_t{65000});
    writer.Write(int16_t{-30000});
    writer.Write(4000000000u);
    writer.Write(-2000000000);
    writer.Write(uint64_t{0x0102030405060708});
    writer.Write(int64_t{-9000000000000000000});
    writer.Write(0.25f);
    writer.Write(-1e300);
    writer.Write("caf\u00e9\u20ac");
    writer.Write(u'z');
    writer.Write(std::u16string_view(u"xy"));
    ASSERT_GT(writer.BuffersCount(), 3);

    MBufferReader reader;
    Feed(reader, Chunks(writer));
    EXPECT_EQ(reader.FileLength(), writer.Pos());
    EXPECT_EQ(reader.ReadByte(), 200);
    EXPECT_EQ(reader.ReadSByte(), -100);
    EXPECT_EQ(reader.ReadUShort(), 65000);
    EXPECT_EQ(reader.ReadShort(), -30000);
    EXPECT_EQ(reader.ReadUInt(), 4000000000u);
    EXPECT_EQ(reader.ReadInt(), -2000000000);
    EXPECT_EQ(reader.ReadULong(), 0x0102030405060708u);
    EXPECT_EQ(reader.ReadLong(), -9000000000000000000);
    EXPECT_EQ(reader.ReadFloat(), 0.25f);
    EXPECT_EQ(reader.ReadDouble(), -1e300);
    EXPECT_EQ(reader.ReadString(), "caf\u00e9\u00ac");
    // The char went out as a single byte, so it is read back as a byte.
    EXPECT_EQ(reader.ReadByte(), 'z');
    EXPECT_EQ(reader.ReadCharArrayAsString(), "xy");
    EXPECT_EQ(reader.Pos(), reader.FileLength());
    // Past the last chunk.
    EXPECT_THROW(reader.ReadByte(), EndOfStreamException);
    // At the end the bulk reads answer with no value, where the typed read above throws.
    EXPECT_EQ(reader.ReadCharArray(3), std::nullopt);
    EXPECT_EQ(reader.ReadAllBytes(), std::nullopt);
}

TEST(MBufferReaderTest, ValueThatFitsNeitherChunkFails) {
    MBufferReader reader;
    Feed(reader, {Bytes{1, 2}, Bytes{3, 4, 5}});
    // Eight bytes fit neither the first chunk nor the next. The failed read leaves the position at
    // 0, so the smaller reads after it start from the beginning.
    EXPECT_THROW(reader.ReadLong(), EndOfStreamException);
    EXPECT_EQ(reader.Pos(), 0);
    EXPECT_EQ(reader.ReadUShort(), 0x0201);
    EXPECT_EQ(reader.ReadUShort(), 0x0403);
    EXPECT_EQ(reader.Pos(), 4);
    // One byte is left and no chunk follows.
    EXPECT_THROW(reader.ReadUShort(), EndOfStreamException);
}

TEST(MBufferReaderTest, ReadBytesStaysInTheCurrentChunk) {
    MBufferReader reader;
    Feed(reader, {Bytes{1, 2, 3}, Bytes{4}});
    Bytes bytes{9};
    // A request for nothing leaves the caller's buffer as it is; the next read replaces its
    // content and size.
    EXPECT_EQ(reader.ReadBytes(0, bytes), 0);
    EXPECT_EQ(bytes, Bytes{9});
    EXPECT_EQ(reader.ReadBytes(2, bytes), 2);
    EXPECT_EQ(bytes, Bytes({1, 2}));
    // Two bytes remain in total, but one in each chunk, and a read isn't put together from both.
    // The position doesn't move, so the next read still gets the 3.
    EXPECT_THROW(reader.ReadBytes(2, bytes), EndOfStreamException);
    EXPECT_EQ(reader.ReadBytes(1, bytes), 1);
    EXPECT_EQ(bytes, Bytes{3});
}

TEST(MBufferReaderTest, OpenNeedsChunks) {
    MBufferReader reader;
    EXPECT_FALSE(reader.Open("ignored"));
    // A reader without chunks reports the end of the data, where the file reader throws
    // InvalidOperationException.
    EXPECT_THROW(reader.ReadInt(), EndOfStreamException);
    Feed(reader, {Bytes{1, 0, 0, 0}});
    EXPECT_EQ(reader.ReadInt(), 1);
    // The empty array isn't taken as data: the answer is true because the chunks from Feed are
    // still there. Close then drops them, and the length falls to 0.
    EXPECT_TRUE(reader.Open(Bytes{}));
    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.FileLength(), 0);
}

TEST(MBufferReaderTest, NegativeCountFails) {
    MBufferReader reader;
    // The four FF bytes read as the count -1, which must be refused before it is used as a length.
    Feed(reader, {Bytes{0xFF, 0xFF, 0xFF, 0xFF, 'a'}});
    EXPECT_THROW(reader.ReadString(), EndOfStreamException);
}

TEST(MBufferSeekTest, OffsetsMapOverTheChunksData) {
    MBufferReader reader;
    // Offsets 0 to 2 lie in the first chunk and 3 to 4 in the second. Offset 5 is the end: a valid
    // place to seek to, but not to read from.
    Feed(reader, {Bytes{1, 2, 3}, Bytes{4, 5}});
    reader.Seek(3);
    EXPECT_EQ(reader.Pos(), 3);
    EXPECT_EQ(reader.ReadByte(), 4);
    reader.Seek(1);
    EXPECT_EQ(reader.ReadByte(), 2);
    // One byte is left in the first chunk, so the read passes over the 3 and takes 4 and 5 from
    // the second.
    EXPECT_EQ(reader.ReadUShort(), 0x0504);  // does not fit the rest of the first chunk
    reader.Seek(5);
    EXPECT_EQ(reader.Pos(), 5);
    EXPECT_THROW(reader.ReadByte(), EndOfStreamException);
    EXPECT_THROW(reader.Seek(6), ArgumentException);
    EXPECT_THROW(reader.Seek(-1), ArgumentException);

    MBufferReader empty;  // no chunk: only offset 0 is inside, and it moves nothing
    EXPECT_NO_THROW(empty.Seek(0));
    EXPECT_EQ(empty.Pos(), 0);
    EXPECT_THROW(empty.Seek(1), ArgumentException);
}

TEST(MBufferSeekTest, WriterOverwritesInPlace) {
    MBufferWriter writer(10);
    writer.Write(0);  // chunk 0: 4 bytes
    writer.Write(1);  // chunk 0: 8 bytes
    writer.Write(2);  // 8 + 4 >= 10: chunk 1
    // Offset 4 is the second int of chunk 0. Writing from here replaces data, so the total length
    // stays at 12 until something is written past it.
    writer.Seek(4);
    EXPECT_EQ(writer.Pos(), 4);
    writer.Write(11);
    // Chunk 0 is used up to 8 and 8 + 4 >= 10, so the write moves to the start of the existing
    // chunk 1 and adds no third one.
    writer.Write(12);  // goes on in chunk 1, over the value 2
    EXPECT_EQ(writer.Pos(), 12);
    writer.Seek(12);
    writer.Write(uint8_t{13});  // appended at the end
    EXPECT_EQ(writer.BuffersCount(), 2);
    EXPECT_EQ(writer.Pos(), 13);
    auto chunks = Chunks(writer);
    EXPECT_EQ(chunks[0], Bytes({0, 0, 0, 0, 11, 0, 0, 0}));
    EXPECT_EQ(chunks[1], Bytes({12, 0, 0, 0, 13}));
    EXPECT_THROW(writer.Seek(14), ArgumentException);
}

}  // namespace
}  // namespace town::test
