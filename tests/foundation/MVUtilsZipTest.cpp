/*
 * Checks the gzip helpers against zlib used directly, so that a mistake shared by Zip and Unzip
 * cannot hide behind a round trip. Packed texts are read back both by MVUtils and by
 * InflateDirect, and one packed text is compared byte for byte with a level-6 stream from zlib.
 * Damaged or shortened input must end in a FormatException, with LongLog giving enough data to cut
 * and corrupt.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"

namespace town {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Grows until it holds at least 200,000 bytes, well past deflate's 32 KB window. The running
// numbers keep the lines different, and the text is the same on each run.
std::string LongLog() {
    std::string text;
    for (int i = 0; text.size() < 200'000; ++i)
        text += "line " + std::to_string(i) + ": Résumé of frame " + std::to_string(i * 7) + "\n";
    return text;
}

// Inflates with zlib itself, as a reader elsewhere would.
std::vector<uint8_t> InflateDirect(const std::vector<uint8_t>& gz, size_t size) {
    z_stream s{};
    // Adding 16 to the window bits makes zlib accept only a gzip wrapper.
    EXPECT_EQ(inflateInit2(&s, 15 + 16), Z_OK);
    // The spare byte exposes output longer than expected and gives the empty text a buffer to
    // point at.
    std::vector<uint8_t> out(size + 1);
    s.next_in = const_cast<Bytef*>(gz.data());
    s.avail_in = static_cast<uInt>(gz.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&s, Z_FINISH), Z_STREAM_END);
    out.resize(s.total_out);
    inflateEnd(&s);
    return out;
}

TEST(MVUtilsZipTest, RoundTripsTextsAndBytes) {
    for (const std::string& text : {std::string(), std::string("a"), std::string("héllo ☃"),
                                    std::string(5000, 'x'), LongLog()}) {
        std::vector<uint8_t> gz = MVUtils::Zip(text);
        EXPECT_EQ(MVUtils::Unzip(gz), text) << text.size();
        EXPECT_EQ(InflateDirect(gz, text.size()), Bytes(text)) << text.size();
    }
    std::vector<uint8_t> noise(70'000);
    uint32_t x = 12345;
    // A fixed seed and uint32_t wraparound give the same noise on every run. The top byte is taken
    // because the low bits of such a generator repeat quickly.
    for (auto& b : noise) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    EXPECT_EQ(MVUtils::UnzipToBytes(MVUtils::Zip(std::span<const uint8_t>(noise))), noise);
}

TEST(MVUtilsZipTest, WritesAGzipMemberAtLevelSix) {
    std::string text = LongLog();
    std::vector<uint8_t> gz = MVUtils::Zip(text);
    ASSERT_GE(gz.size(), 18u);
    EXPECT_EQ(gz[0], 0x1f);
    EXPECT_EQ(gz[1], 0x8b);
    EXPECT_EQ(gz[2], 8);  // deflate
    // The same deflate body as zlib's own level-6 gzip stream.
    z_stream s{};
    ASSERT_EQ(deflateInit2(&s, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<uint8_t> direct(deflateBound(&s, text.size()));
    s.next_in = reinterpret_cast<Bytef*>(text.data());
    s.avail_in = static_cast<uInt>(text.size());
    s.next_out = direct.data();
    s.avail_out = static_cast<uInt>(direct.size());
    ASSERT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    direct.resize(s.total_out);
    deflateEnd(&s);
    EXPECT_EQ(gz, direct);
}

TEST(MVUtilsZipTest, ReadsOnlyTheFirstMember) {
    std::vector<uint8_t> both = MVUtils::Zip("first");
    std::vector<uint8_t> second = MVUtils::Zip("second");
    // Gzip allows members to follow one another; Unzip stops after the first and does not fail on
    // what remains.
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(MVUtils::Unzip(both), "first");
}

TEST(MVUtilsZipTest, RefusesBytesThatAreNotACompleteGzipStream) {
    std::vector<uint8_t> gz = MVUtils::Zip(LongLog());
    std::vector<uint8_t> corrupt = gz;
    // Two altered bytes may break the deflate codes or only the checksum, so the table asks just
    // for the zlib prefix.
    corrupt[gz.size() / 2] ^= 0xff;
    corrupt[gz.size() / 2 + 1] ^= 0x55;
    const struct {
        const char* name;
        std::vector<uint8_t> input;
        const char* message;  // a part of the FormatException's message
    } cases[] = {
        {"empty", {}, "Truncated"},
        {"plain text", Bytes("just some text, not compressed"), "incorrect header check"},
        {"header only", std::vector<uint8_t>(gz.begin(), gz.begin() + 10), "Truncated"},
        {"cut in the middle", std::vector<uint8_t>(gz.begin(), gz.begin() + gz.size() / 2),
         "Truncated"},
        {"no trailer", std::vector<uint8_t>(gz.begin(), gz.end() - 4), "Truncated"},
        {"corrupt body", corrupt, "zlib: "},
    };
    for (const auto& c : cases) {
        try {
            MVUtils::UnzipToBytes(c.input);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const FormatException& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos)
                << c.name << ": " << e.Message();
        }
    }
}

}  // namespace
}  // namespace town
