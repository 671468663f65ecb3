// Line ends, the byte-order mark and malformed bytes of the text line reader.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/services/LineReader.h"

namespace town::platform {
namespace {

std::vector<std::string> Lines(LineReader& reader) {
    std::vector<std::string> lines;
    while (auto line = reader.ReadLine()) lines.push_back(*line);
    return lines;
}

TEST(LineReaderTest, SplitsAtEveryKindOfLineEnd) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\n", {""}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"x\ry\rz\r", {"x", "y", "z"}},
        {"x\ry\nz", {"x", "y", "z"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\xEF\xBB\xBFx,y\r\n", {"x,y"}},
        {"x\xEF\xBB\xBF", {"x\xEF\xBB\xBF"}},  // a mark elsewhere is text
    };
    for (const auto& c : cases) {
        LineReader reader(c.text);
        EXPECT_EQ(Lines(reader), c.lines) << testing::PrintToString(c.text);
    }
}

TEST(LineReaderTest, MalformedUtf8BecomesReplacementCharacters) {
    const std::string kBad = "\xEF\xBF\xBD";
    struct Case {
        std::string text;
        std::string line;
    };
    const Case cases[] = {
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\xFF"
         "b",
         "a" + kBad + "b"},
        {"a\xC3", "a" + kBad},  // cut short at the end
        {"\xE2\x82"
         "b",
         kBad + "b"},                          // one mark for the cut sequence
        {"\xC0\xAF", kBad + kBad},             // overlong
        {"\xED\xA0\x80", kBad + kBad + kBad},  // a surrogate
    };
    for (const auto& c : cases) {
        LineReader reader(c.text);
        EXPECT_EQ(reader.ReadLine(), c.line) << testing::PrintToString(c.text);
    }
}

TEST(LineReaderTest, ReadsAWholeStream) {
    std::string big(200000, 'x');
    std::istringstream stream(
        "\xEF\xBB\xBF"
        "first\r\n" +
        big + "\n");
    LineReader reader(stream);
    EXPECT_FALSE(reader.ReadFailed());
    EXPECT_EQ(reader.ReadLine(), "first");
    EXPECT_EQ(reader.ReadLine(), big);
    EXPECT_EQ(reader.ReadLine(), std::nullopt);
}

}  // namespace
}  // namespace town::platform
