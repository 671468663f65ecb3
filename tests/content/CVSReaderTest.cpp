// The typed CSV format: type line, cell splitting, quotes, trimming and conversion failures.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/CVSReader.h"
#include "foundation/Exception.h"
#include "services/sync/KXSettings.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"

namespace town {
namespace {

using platform::LogLevel;

// Feeds small in-memory sheets to CVSReader and checks the column types, cells and failure texts
// that come back. Opening a reader already consumes the type line; the tests then call ReadLine
// once to drop the second line, and ParseLine until it returns null. Text hands a sheet over as a
// stream the reader owns. ParseAll bundles the whole sequence for tests that compare keys and cell
// texts, while the tests on conversion, byte counts and failures drive the reader themselves.
std::unique_ptr<std::istream> Text(const std::string& text) {
    return std::make_unique<std::istringstream>(text);
}

struct ParsedRow {
    std::string key;
    std::vector<std::optional<std::string>> texts;
};

// Every data row of a sheet (line 2 skipped, as the database does), cells as text.
std::vector<ParsedRow> ParseAll(const std::string& text) {
    CVSReader reader(Text(text), "t.csv");
    reader.ReadLine();
    std::vector<ParsedRow> rows;
    while (true) {
        // Empty again for each row, because ParseLine keeps a key that already holds a value; the
        // first row's key would otherwise stick.
        std::optional<std::string> key;
        auto row = reader.ParseLine(key);
        if (!row) break;
        ParsedRow parsed{*key, {}};
        // Number columns answer null here, so sheets passed in should use "s_" columns.
        for (const auto& cell : *row) parsed.texts.push_back(cell->valueAsString());
        rows.push_back(parsed);
    }
    return rows;
}

TEST(CVSReaderTest, SplitsQuotesAndTrimsCellsOfTextColumns) {
    using Texts = std::vector<std::optional<std::string>>;
    // The key keeps its quotes, the cell does not: a cell that starts with a quote and has more
    // than two characters loses its first and last one. Characters count, not bytes, so a quote,
    // "ab" and a two-byte letter give "ab", while a quote and one such letter stay whole despite
    // their three bytes.
    struct Case {
        std::string line;
        std::string key;
        Texts cells;
    };
    const Case cases[] = {
        {",,abc,1", "abc", {"abc", "1"}},
        {"\"a,b\"", "\"a,b\"", {"a,b"}},
        {"\"\"", "\"\"", {"\"\""}},
        {"\"a\"\"b,c\"", "\"a\"\"b", {"a\"\"", "c\""}},
        {"\x01 abc \x02", " abc ", {" abc "}},
        {"   ", "", {""}},
        {"a,", "a", {"a", ""}},
        {"  x  ,\ty\t", "x", {"x", "y"}},
        {"\"q\"x,z", "\"q\"x", {"q\"", "z"}},          // the last character goes, whatever it is
        {"\"\xC3\xA9", "\"\xC3\xA9", {"\"\xC3\xA9"}},  // two characters: kept
        {"\"ab\xC3\xA9", "\"ab\xC3\xA9", {"ab"}},
        {"\xC2\xA0wide\xE3\x80\x80", "wide", {"wide"}},
    };
    for (const auto& c : cases) {
        auto rows = ParseAll("s_a,s_b,s_c\nline two\n" + c.line + "\n");
        // Fatal, because the next checks index rows[0].
        ASSERT_EQ(rows.size(), 1u) << c.line;
        EXPECT_EQ(rows[0].key, c.key) << c.line;
        EXPECT_EQ(rows[0].texts, c.cells) << c.line;
    }
}

TEST(CVSReaderTest, SkipsLinesOfCommasAndUnderscoresAndLineTwo) {
    // "1,data" goes as line two although it looks like a row. The empty line, ",,__," and "_" are
    // skipped, which leaves "x,y".
    auto rows = ParseAll("s_a,s_b\n1,data\n\n,,__,\n_\nx,y\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, "x");
    EXPECT_TRUE(CVSReader::IsSkipLine(""));
    // A blank is enough to make a line count as a row, one with an empty key.
    EXPECT_FALSE(CVSReader::IsSkipLine(" "));
}

TEST(CVSReaderTest, TrimRemovesBlanksThenControlCharacters) {
    // NUL is not trimmed, and its text needs an explicit length of 3 since a plain literal would
    // end at the first NUL. The split literal keeps the "a" from being read as a further hex digit
    // of \x1F.
    const std::pair<std::string, std::string> cases[] = {
        {"  a b  ", "a b"},
        {"\x01\x1F"
         "a\x02",
         "a"},
        {"\x01 a \x01", " a "},  // blanks uncovered by the second step stay
        {std::string("\0a\0", 3), std::string("\0a\0", 3)},
        {" \x01", ""},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CVSReader::TrimString(in), out);
}

TEST(CVSReaderTest, TypeLineGivesCodesAndNames) {
    // The first letter gives the code: s 0, i 1, f 2, anything else 3, capitals included. The name
    // starts at the third character whatever the second is, so "sx" is a text column with an empty
    // name.
    CVSReader reader(Text("s_name,i-Count,f.Rate,I_x,F_y,S_z,x_w,sx"), "t.csv");
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.GetColCount(), 8);
    EXPECT_EQ(reader.GetRowCount(), -1);
    const std::vector<CSVTypeInfo> expected = {{0, "name"}, {1, "Count"}, {2, "Rate"}, {3, "x"},
                                               {3, "y"},    {3, "z"},     {3, "w"},    {0, ""}};
    EXPECT_EQ(reader.GetTypeInfoTable(), expected);
}

TEST(CVSReaderTest, ConvertsByColumnTypeAndLeavesOtherLettersEmpty) {
    CVSReader reader(Text("i_id,f_rate,I_x,s_name\n-\n3,2.5,junk,n\n4,1e2\n"), "t.csv");
    reader.ReadLine();
    std::optional<std::string> key;
    auto row = reader.ParseLine(key);
    ASSERT_EQ(row->count(), 4);
    EXPECT_EQ(key, "3");
    // A cell read as another type is not converted: it answers null or 0, so 2.5 read as an int
    // gives 0, not 2.
    EXPECT_EQ(row->objectAtIndex(0)->valueAsInt(), 3);
    EXPECT_EQ(row->objectAtIndex(0)->valueAsString(), std::nullopt);
    EXPECT_EQ(row->objectAtIndex(1)->valueAsFloat(), 2.5f);
    EXPECT_EQ(row->objectAtIndex(1)->valueAsInt(), 0);
    // "junk" under the capital "I_" is never parsed as a number, so it cannot fail.
    EXPECT_EQ(row->objectAtIndex(2)->valueAsString(), std::nullopt);
    EXPECT_EQ(row->objectAtIndex(2)->valueAsInt(), 0);
    EXPECT_EQ(row->objectAtIndex(3)->valueAsString(), "n");
    key = "given";  // a key given on entry is kept
    row = reader.ParseLine(key);
    EXPECT_EQ(key, "given");
    EXPECT_EQ(row->count(), 2);  // short rows stay short
    EXPECT_EQ(reader.ParseLine(key), nullptr);
}

TEST(CVSReaderTest, CountsTheBytesOfTheBinaryForm) {
    // Keys: 2 + length per row; cells: 2 + trimmed length (quotes included) per text, 4 per
    // number, nothing for other letters; dropped rows count too.
    CVSReader reader(Text("s_k,i_n,x_skip\n-\n\"ab\",7,zzz\n\xC3\xA9,1\n"), "t.csv");
    reader.ReadLine();
    std::optional<std::string> key;
    while (reader.ParseLine(key)) key.reset();
    // Lengths are in characters: the quoted "ab" counts 4, the two-byte letter 1.
    EXPECT_EQ(reader.GetKeyBytesOffset(), (2 + 4) + (2 + 1));
    EXPECT_EQ(reader.GetCellBytesOffset(), (2 + 4 + 4) + (2 + 1 + 4));
}

TEST(CVSReaderTest, CellsThatDoNotConvertFailTheSheet) {
    struct Case {
        std::string sheet;
        std::string message;
    };
    // The message quotes the trimmed cell, so three blanks report length 0. 3000000000 is past the
    // 32-bit limit of 2147483647, and a cell beyond the last typed column fails as well.
    const Case cases[] = {
        {"i_id\n-\nabc\n", "CSVReader failed to convert: abc. string length: 3"},
        {"i_id\n-\n   \n", "CSVReader failed to convert: . string length: 0"},
        {"s_k,i_id\n-\na,\n", "CSVReader failed to convert: . string length: 0"},
        {"s_k,f_r\n-\na,1.5.5\n", "CSVReader failed to convert: 1.5.5. string length: 5"},
        {"s_k,i_n\n-\na,3000000000\n",
         "CSVReader failed to convert: 3000000000. string length: 10"},
        {"s_k,i_n\n-\na,1,extra\n", "CSVReader failed to convert: extra. string length: 5"},
        {"s_k\n-\n\xC3\xA9,x\n", "CSVReader failed to convert: x. string length: 1"},
    };
    for (const auto& c : cases) {
        test::LogCapture log;
        CVSReader reader(Text(c.sheet), "t.csv");
        reader.ReadLine();
        std::optional<std::string> key;
        try {
            reader.ParseLine(key);
            ADD_FAILURE() << "no failure for " << c.sheet;
        } catch (const FormatException& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // Comparing the whole list also proves that the failure is logged exactly once.
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.message}) << c.sheet;
    }
}

TEST(CVSReaderTest, BadTypeLinesFailWhenOpened) {
    // No text, an empty first line, a trailing comma, a one-letter column and an empty middle
    // column: a column needs at least two characters.
    for (std::string sheet : {"", "\nx\n", "s_a,\n", "s_a,i\n", "s_a,,s_b\n"}) {
        test::LogCapture log;
        EXPECT_THROW(CVSReader(Text(sheet), "bad.csv"), FormatException)
            << testing::PrintToString(sheet);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "CSVReader: invalid type line in bad.csv"));
    }
    CVSReader twoCharacters(Text("s_,i_\n"), "ok.csv");
    EXPECT_EQ(twoCharacters.GetColCount(), 2);
}

TEST(CVSReaderTest, OpenRefusesMissingInputsAndSecondOpens) {
    test::StaticStateGuard guard;
    // This static would outlast the test, hence the guard taken first.
    KXSettings::ConsoleLoggingEnabled = true;
    test::LogCapture log;
    CVSReader none;
    EXPECT_FALSE(none.IsOpen());
    EXPECT_FALSE(none.Open("/nonexistent/x.csv"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "CSVReader: Couldn't open file: /nonexistent/x.csv"));
    // The spelled-out type picks the stream overload, not the path one.
    EXPECT_FALSE(none.Open(std::unique_ptr<std::istream>()));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "CSVReader: Invalid File Stream"));
    // Failed opens leave the reader closed and still usable; once open, it turns down another
    // stream.
    EXPECT_TRUE(none.Open(Text("s_a\n")));
    EXPECT_FALSE(none.Open(Text("s_b\n")));
    none.Close();
    EXPECT_FALSE(none.IsOpen());
    std::optional<std::string> key;
    EXPECT_EQ(none.ParseLine(key), nullptr);
}

}  // namespace
}  // namespace town
