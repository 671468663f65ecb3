// The daily-bonus cache as calendar replies fill and empty it, and what the caller's context
// responder finds afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXJTCirrantKJXTCacheDelegate.h"
#include "services/sync/KXJTCirrantKXJTDailyBonusDay.h"

namespace town::test {
namespace {

// The cache as "day/did/value ..." days, then "current <day>" and "collected" when set.
std::string Cached() {
    // The empty cache reports day -1, so starting from 0 shows that the call really writes its
    // output.
    int32_t day = 0;
    bool collected = false;
    auto calendar = KXJTCirrant::GetCachedDailyBonus(day, collected);
    // A list that exists but holds nothing prints as "days", a missing list as "no days". The
    // replies {"days":[],"currentDay":0} and {"currentDay":4} differ in just this way.
    std::string text = calendar ? "days" : "no days";
    if (calendar) {
        for (int32_t i = 0; i < calendar->count(); ++i) {
            const auto& d = calendar->objectAtIndex(i);
            text += " " + std::to_string(d->Day()) + "/" + std::to_string(d->CurrencyDID()) + "/" +
                    std::to_string(d->CurrencyAmount());
        }
    }
    text += ", current " + std::to_string(day);
    if (collected) text += ", collected";
    return text;
}

class KXJTCirrantCacheTest : public ::testing::Test {
  protected:
    // The cache is static state of KXJTCirrant and outlives a test, so it is emptied on both
    // sides: no test starts from another's days and none leaves its own behind.
    void SetUp() override { KXJTCirrant::ResetCachedData(); }
    void TearDown() override { KXJTCirrant::ResetCachedData(); }

    // Delivers one reply; the context responder's view of the context is kept in heard_.
    void Reply(const std::string& module, bool success, const char* data,
               std::shared_ptr<CirrantError> error) {
        // A new context for every reply keeps the "query" and "error_code" entries of an earlier
        // reply out of what the responder reads.
        auto context = std::make_shared<CirrantContext>("DailyBonus");
        // This text survives when the delegate passes over a module without calling the responder,
        // which is what the setEventValue row expects.
        heard_ = "not called";
        context->SetContextResponder([this](const std::shared_ptr<CirrantContext>& c) {
            heard_ = std::string("query ") +
                     (CirrantValue::ToBool(c->cirrantValue("query")) ? "true" : "false");
            // The cast gives null for a missing key as well as for an entry of another type, so a
            // failure that came without an error prints just "query false".
            if (auto e = std::dynamic_pointer_cast<CirrantError>(c->objectWithKey("error_code")))
                heard_ += ", error " + std::to_string(e->ErrorCode());
        });
        // Null data hands the delegate no dictionary at all, which is a different input from the
        // parsed but empty "{}".
        auto reply = data ? std::make_shared<CirrantDictionary>(std::string_view(data)) : nullptr;
        // The delegate is called directly, with no request behind it. Callers read heard_ and the
        // cache as soon as this returns, so both must be settled inside the call.
        delegate_.OnComponentFinished(success, module, error, reply, context);
    }

    KXJTCirrant::KJXTCacheDelegate delegate_;
    std::string heard_;
};

// Every row starts from the same filled cache. "no days, current -1" therefore means that the
// reply cleared it, and "days 8/2/1, current 9" that the reply left it alone.
TEST_F(KXJTCirrantCacheTest, EachCalendarReplyReplacesTheCache) {
    constexpr const char* kCalendar = "retrieveDailyBonusCalendar";
    struct Case {
        const char* name;
        const char* module;
        bool success;
        const char* data;
        int32_t errorCode;  // -2 for no error
        const char* cache;
        const char* responder;
    };
    // "query" is true just when the reply brought both the days and the current day; a missing
    // part falls back by itself, the day to -1 and the list to none. A list element that is no
    // dictionary still yields a day, with -1 in its three fields. An error wins over data: with
    // code 9 beside a valid list the cache ends up empty although success is true.
    const Case cases[] = {
        {"a whole reply", kCalendar, true,
         R"({"days":[{"day":1,"did":3,"value":100},{"day":2,"did":2,"value":5}],)"
         R"("currentDay":2,"alreadyCollected":true})",
         -2, "days 1/3/100 2/2/5, current 2, collected", "query true"},
        {"days but no current day", kCalendar, true, R"({"days":[{"day":1,"did":3,"value":7}]})",
         -2, "days 1/3/7, current -1", "query false"},
        {"a current day but no days", kCalendar, true, R"({"currentDay":4})", -2,
         "no days, current 4", "query false"},
        {"an empty list of days", kCalendar, true, R"({"days":[],"currentDay":0})", -2,
         "days, current 0", "query true"},
        {"a day that is no dictionary", kCalendar, true, R"({"days":[5],"currentDay":1})", -2,
         "days -1/-1/-1, current 1", "query true"},
        {"a day without did and value", kCalendar, true, R"({"days":[{"day":3}],"currentDay":1})",
         -2, "days 3/-1/-1, current 1", "query true"},
        {"a failed reply", kCalendar, false, "{}", 7, "no days, current -1",
         "query false, error 7"},
        {"a failure without an error", kCalendar, false, nullptr, -2, "no days, current -1",
         "query false"},
        {"an error beside data", kCalendar, true, R"({"days":[],"currentDay":3})", 9,
         "no days, current -1", "query false, error 9"},
        {"another module", "setEventValue", true, R"({"days":[],"currentDay":3})", -2,
         "days 8/2/1, current 9", "not called"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What an earlier reply left.
        Reply(kCalendar, true, R"({"days":[{"day":8,"did":2,"value":1}],"currentDay":9})", nullptr);
        // Without this starting state the comparisons below would prove nothing, so a mismatch
        // ends the whole test, not just the row.
        ASSERT_EQ(Cached(), "days 8/2/1, current 9");
        // Here -2 stands for a null error pointer, so a row cannot use it as a real error code.
        Reply(c.module, c.success, c.data,
              c.errorCode == -2 ? nullptr : std::make_shared<CirrantError>("down", c.errorCode));
        EXPECT_EQ(Cached(), c.cache);
        EXPECT_EQ(heard_, c.responder);
    }
}

// The reply sets all three cached parts, the collected flag included, so the second comparison
// shows that the reset clears the flag along with the days and the current day.
TEST_F(KXJTCirrantCacheTest, ResetEmptiesTheCache) {
    Reply("retrieveDailyBonusCalendar", true,
          R"({"days":[{"day":1,"did":3,"value":100}],"currentDay":1,"alreadyCollected":true})",
          nullptr);
    ASSERT_EQ(Cached(), "days 1/3/100, current 1, collected");
    KXJTCirrant::ResetCachedData();
    EXPECT_EQ(Cached(), "no days, current -1");
}

// The two phrases are found in any letter case and with other text around them: "event is Not
// Defined yet" still gives 404. Other text gives an error too, with code -1.
TEST(KXJTCirrantCheckForErrorTest, UnknownOrInactiveEventsAre404) {
    struct Case {
        const char* text;
        int32_t code;
    };
    const Case cases[] = {
        {"Event 12 is not defined", 404},
        {"EVENT IS NOT ACTIVE", 404},
        {"event is Not Defined yet", 404},
        {"server down", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto error = KXJTCirrant::CheckForError(std::string(c.text));
        ASSERT_TRUE(error);
        // The message is kept as it came; ignoring case for the match must not change the stored
        // text.
        EXPECT_EQ(error->Error(), c.text);
        EXPECT_EQ(error->ErrorCode(), c.code);
    }
    // No text at all means no error, and the result is a null pointer, unlike the unrecognised
    // texts above.
    EXPECT_FALSE(KXJTCirrant::CheckForError(std::nullopt));
}

}  // namespace
}  // namespace town::test
