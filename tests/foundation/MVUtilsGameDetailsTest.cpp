/*
 * Checks how MVUtils turns a parsed game into a GameDetails record with a one-line summary, and
 * how it works out one resource's total from a list of entries. ParseGameDetails reports a bad
 * game in the error log and returns what it has, while resourceValueByDid throws on an id that is
 * not a number. The last play time is formatted in the process time zone, so the fixture controls
 * TZ.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "support/LogCapture.h"

namespace town {
namespace {

DictPtr Dict(const std::string& json) { return Json::Parse(json).AsDictionary(); }
ListPtr ListOf(const std::string& json) { return Json::Parse(json).AsList(); }

// Runs each test in a fixed process time zone and puts the old one back.
class GameDetailsTest : public ::testing::Test {
  protected:
    // Copies the old value before SetZone runs, because the pointer from getenv may not survive
    // setenv. savedTz_ stays empty if TZ was not set.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        SetZone("UTC0");
    }
    void TearDown() override {
        if (savedTz_) {
            setenv("TZ", savedTz_->c_str(), 1);
        } else {
            // An empty TZ is not the same as no TZ, so a variable that was not there before is
            // removed.
            unsetenv("TZ");
        }
        // The C library keeps the zone it last read, so it has to be told that TZ changed.
        tzset();
    }
    static void SetZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    // Checks only the fixed start of the line, since the rest depends on the error.
    bool ErrorLogged() const {
        for (const auto& text : logs_.Texts(platform::LogLevel::Error))
            if (text.starts_with("Failed to parse game details: ")) return true;
        return false;
    }

    test::LogCapture logs_;
    std::optional<std::string> savedTz_;
};

// Amounts are earned plus purchased minus spent, with absent ones as 0: did 3 gives 10 - 4 = 6,
// did 2 gives 5 + 7 - 2 = 10 and did 1 gives 3. The second entry for did 3 must be ignored. Ids
// and amounts come both as numbers and as text.
constexpr const char* kGame = R"({
  "playtime": {"level": 12, "last": "1700000000"},
  "farm": {"resources": [
    {"did": 1, "amount_earned": 3},
    {"did": 3, "amount_earned": 10, "amount_spent": 4},
    {"did": "3", "amount_earned": 100},
    {"did": 2, "amount_earned": "5", "amount_purchased": 7, "amount_spent": 2}
  ]}})";

TEST_F(GameDetailsTest, SummarisesAGameInTheProcessTimeZone) {
    MVUtils::GameDetails details;
    EXPECT_EQ(MVUtils::ParseGameDetails(Dict(kGame), details),
              "time: 1700000000 level: 12 money: 6 jelly: 10");
    EXPECT_EQ(details.lastPlayTime, 1700000000);
    EXPECT_EQ(details.dtLastPlayTime, "2023-11-14 22:13:20");
    EXPECT_EQ(details.patties, "3");
    EXPECT_FALSE(ErrorLogged());

    // POSIX counts zone offsets westwards, hence the minus sign for a zone in the east. 22:13:20
    // becomes 00:13:20 on the next day.
    SetZone("XYZ-2");  // two hours east of UTC
    MVUtils::ParseGameDetails(Dict(kGame), details);
    EXPECT_EQ(details.dtLastPlayTime, "2023-11-15 00:13:20");
}

TEST_F(GameDetailsTest, KeepsWhatWasReadBeforeAnError) {
    MVUtils::GameDetails details;
    // A value from an earlier parse must not survive, even when the new parse fails.
    details.money = "stale";
    EXPECT_EQ(MVUtils::ParseGameDetails(Dict(R"({"farm": {}})"), details),
              "time: 0 level:  money:  jelly: ");
    EXPECT_TRUE(ErrorLogged());
    EXPECT_EQ(details.money, "");

    logs_.ClearLines();
    // The farm has no resources, so parsing stops there, but the play time was read and formatted
    // before that and is kept.
    EXPECT_EQ(MVUtils::ParseGameDetails(
                  Dict(R"({"playtime": {"level": 3, "last": 86400}, "farm": {}})"), details),
              "time: 86400 level: 3 money:  jelly: ");
    EXPECT_EQ(details.dtLastPlayTime, "1970-01-02 00:00:00");
    EXPECT_TRUE(ErrorLogged());

    logs_.ClearLines();
    MVUtils::ParseGameDetails(nullptr, details);
    EXPECT_TRUE(ErrorLogged());
}

TEST_F(GameDetailsTest, ResourceValueTakesTheFirstMatchingEntry) {
    // The first entry has no id and is passed over. The one with 99 comes after a match for did 3,
    // so it is never used.
    ListPtr list = ListOf(R"([{"amount_earned": 1}, {"did": "3", "amount_earned": 10,
        "amount_spent": 4}, {"did": 3, "amount_earned": 99}, {"did": 5}])");
    EXPECT_EQ(MVUtils::resourceValueByDid(3, list), "6");
    // An entry without amounts gives "0", while an id that is not in the list gives empty text.
    EXPECT_EQ(MVUtils::resourceValueByDid(5, list), "0");
    EXPECT_EQ(MVUtils::resourceValueByDid(4, list), "");
    // Amounts are summed without 32-bit wrap-around.
    EXPECT_EQ(MVUtils::resourceValueByDid(
                  1, ListOf(R"([{"did": 1, "amount_earned": 2147483647, "amount_purchased": 1}])")),
              "2147483648");
    EXPECT_THROW(MVUtils::resourceValueByDid(1, ListOf(R"([{"did": "one"}])")), FormatException);
}

}  // namespace
}  // namespace town
