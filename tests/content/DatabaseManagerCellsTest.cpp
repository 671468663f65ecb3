// Packed sheet cells: reads agree with the row handles, and changes made through a handle are
// what later reads see; the reader's quick number forms agree with the full conversion.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <sstream>
#include <string>

#include "content/CVSReader.h"
#include "content/DatabaseManager.h"
#include "platform/services/DecimalText.h"
#include "support/DatabaseFixture.h"

namespace town {
namespace {

class DatabaseManagerCellsTest : public test::DatabaseFixture {};

TEST_F(DatabaseManagerCellsTest, HandlesAreTheRowOnceMade) {
    AddSheet("Units", "i_id,s_name,f_rate\n-\n0,hut,1.5\n1,tower\n");
    ASSERT_TRUE(Load());
    auto cell = db_.GetCell(0, 0, 1, false);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(db_.GetCell("Units", "0", "name", false), cell);  // one handle per cell
    EXPECT_EQ(db_.GetEntireRow("Units", "0")->objectAtIndex(1), cell);
    cell->setValueAsInt(5);
    cell->setValueAsString(std::string("barn"));
    EXPECT_EQ(db_.GetIntCell(0, 0, 1), 5);
    EXPECT_EQ(db_.GetStringCell(0, 0, 1), "barn");
    // A cell added to a made short row is found; unmade rows read as parsed.
    db_.GetEntireRow("Units", "1")->addObject(std::make_shared<MObject>(2.5f));
    EXPECT_FLOAT_EQ(db_.GetFloatCell(0, 1, 2), 2.5f);
    EXPECT_FLOAT_EQ(db_.GetFloatCell(0, 0, 2), 1.5f);
}

TEST(CVSReaderNumbers, QuickFormsAgreeWithDecimalText) {
    const char* const texts[] = {"0",          "-0",       "7",          "-123456789", "123456789",
                                 "1234567890", "+5",       "5.",         ".5",         "-0.000",
                                 "16777216",   "16777217", "1677721.7",  "0.1",        "-999.999",
                                 "3.14159",    "1e3",      "12345678.9", "0000000001", "."};
    for (const char* text : texts) {
        const auto parse = [&](const char* typeLine) {
            CVSReader reader(
                std::make_unique<std::istringstream>(std::string(typeLine) + "\n" + text + "\n"),
                "t");
            std::optional<std::string> key;
            return reader.ParseLine(key);
        };
        if (auto want = platform::DecimalText::ParseInt32(text)) {
            EXPECT_EQ(parse("i_a")->objectAtIndex(0)->valueAsInt(), *want) << text;
        } else {
            EXPECT_ANY_THROW(parse("i_a")) << text;
        }
        if (auto want = platform::DecimalText::ParseFloat(text)) {
            float got = parse("f_a")->objectAtIndex(0)->valueAsFloat();
            EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(*want)) << text;
        } else {
            EXPECT_ANY_THROW(parse("f_a")) << text;
        }
    }
}

}  // namespace
}  // namespace town
