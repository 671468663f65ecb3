#include <gtest/gtest.h>

#include "foundation/Exception.h"
#include "services/sync/Version.h"

namespace town::test {
namespace {

TEST(VersionTest, ParsesTwoToFourPartsIntoTheirTextForm) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"1.2", "1.2"},
        {"0.00.00", "0.0.0"},
        {"2.4.1", "2.4.1"},
        {"10.020.3.0004", "10.20.3.4"},
        {"2147483647.0", "2147483647.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Version::Parse(c.text).ToString(), c.shown);
    }
}

TEST(VersionTest, RefusesTextThatIsNotAVersion) {
    for (const char* text : {"", "1", "1.2.3.4.5", "1..2", ".1", "1.", "a.b", "-1.0", "+1.0",
                             " 1.0", "1.0 ", "1.0_5"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Version::Parse(text), FormatException);
        EXPECT_FALSE(Version::TryParse(text));
    }
    EXPECT_THROW(Version::Parse("2147483648.0"), OverflowException);
    EXPECT_FALSE(Version::TryParse("1.99999999999"));
    EXPECT_THROW(Version(1, -2), ArgumentException);
}

TEST(VersionTest, ComparesPartByPartWithAMissingPartLowest) {
    struct Case {
        const char* lower;
        const char* higher;
    };
    const Case cases[] = {
        {"1.0", "1.0.0"},   {"1.0.0", "1.0.0.0"}, {"1.9", "1.10"},      {"1.2.3", "1.3"},
        {"0.0.0", "0.0.1"}, {"2.4.1", "2.4.1.0"}, {"1.99.99", "2.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lower) + " < " + c.higher);
        Version lower = Version::Parse(c.lower);
        Version higher = Version::Parse(c.higher);
        EXPECT_LT(lower, higher);
        EXPECT_NE(lower, higher);
    }
    EXPECT_EQ(Version::Parse("0.00.00"), Version(0, 0, 0));
    EXPECT_EQ(Version::Parse("1.2").Build(), -1);
}

}  // namespace
}  // namespace town::test
