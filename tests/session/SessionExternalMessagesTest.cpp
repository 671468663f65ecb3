// The native side's messages: routing by request id, the errors of malformed messages, and
// replacing and removing handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Json.h"
#include "platform/services/LogSink.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "support/LogCapture.h"

namespace town {
namespace {

using platform::LogLevel;

// Each test talks to its own session and reads back through log_ what was logged. The console
// logging switch is a static that outlives the fixture, so SetUp remembers its value and TearDown
// puts it back for the tests that follow.
class SessionExternalMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        consoleLogging_ = KXSettings::ConsoleLoggingEnabled;
        KXSettings::ConsoleLoggingEnabled = true;
    }
    void TearDown() override { KXSettings::ConsoleLoggingEnabled = consoleLogging_; }

    // A handler that records each dictionary it gets as JSON, and whether its user value was
    // null.
    JsonResponseHandler Recorder(std::vector<std::string>& calls) {
        // The vector is captured by reference, so no message may be routed to this handler once
        // the vector has gone out of scope.
        return [&calls](const DictPtr& data, const Value& userData) {
            // The suffix appears only for a user value that is not null, so an expected {"id":"1"}
            // without it also proves that null was passed.
            calls.push_back(Json::Write(Value(data)) + (userData.IsNull() ? "" : " +user"));
        };
    }

    // Declared before session_, so capturing starts before the session is constructed and ends
    // after it is destroyed.
    test::LogCapture log_;
    Session session_;

  private:
    bool consoleLogging_ = false;
};

// A message whose id finds no handler gives an Info line and no error, while data that is a list,
// a number or missing gives an error and the handler is not called. An id that is not a string,
// such as the number 7, is reported as an empty id.
TEST_F(SessionExternalMessagesTest, AMessageReachesItsHandlerOnlyWithAnObjectAsData) {
    struct Case {
        const char* name;
        const char* message;
        std::vector<std::string> calls;
        std::vector<std::string> errors;
        const char* info;  // a line expected among the debug lines; null for none
    };
    const std::string dictError = "Callback result is not a Dictionary<string, object>";
    // clang-format off
    const Case cases[] = {
        {"push action", R"({"requestId":"push_notification_action","data":{"id":"1"}})", {R"({"id":"1"})"}, {}, nullptr},
        {"data a list", R"({"requestId":"push_notification_action","data":[1,2]})", {}, {dictError}, nullptr},
        {"data a number", R"({"requestId":"push_notification_action","data":7})", {}, {dictError}, nullptr},
        {"data missing", R"({"requestId":"push_notification_action"})", {}, {dictError}, nullptr},
        {"unknown id", R"({"requestId":"rewardGranted","data":{}})", {}, {}, "No handler found for id: rewardGranted"},
        {"id a number", R"({"requestId":7,"data":{}})", {}, {}, "No handler found for id: "},
        {"not JSON", "push_notification_action", {}, {}, "No handler found for id: "},
        {"a JSON list", R"(["push_notification_action"])", {}, {}, "No handler found for id: "},
    };
    // clang-format on
    std::vector<std::string> calls;
    session_.RegisterExternalCallback("push_notification_action", Recorder(calls));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share the vector and the log, so both are emptied before each message.
        calls.clear();
        log_.ClearLines();
        session_.onExternalMessage(c.message);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(log_.Texts(LogLevel::Error), c.errors);
        if (c.info) {
            EXPECT_TRUE(log_.Contains(LogLevel::Info, c.info));
        }
    }
}

TEST_F(SessionExternalMessagesTest, AHandlerStaysUntilReplacedOrUnregisteredWhateverIsPassed) {
    const std::string message = R"({"requestId":"productInfo","data":{"n":1}})";
    std::vector<std::string> first;
    std::vector<std::string> second;
    session_.RegisterExternalCallback("productInfo", Recorder(first));
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "Registering external callback for productInfo"));
    EXPECT_TRUE(log_.Texts(LogLevel::Warning).empty());

    session_.RegisterExternalCallback("productInfo", Recorder(second));
    // No warning had been logged up to here, so this single one belongs to the second
    // registration.
    EXPECT_EQ(log_.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "Got duplicate registration for productInfo; Clobbering existing callback"});
    session_.onExternalMessage(message);
    // Sent twice to show that a handler is not used up by its first message.
    session_.onExternalMessage(message);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<std::string>{R"({"n":1})", R"({"n":1})"}));

    // The first handler is passed, yet the second one, stored under the id, goes.
    session_.unregisterExternalCallback("productInfo", Recorder(first));
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "Unregistering external callback for productInfo"));
    // Emptied so that the line about the missing handler can only come from the message sent next.
    log_.ClearLines();
    session_.onExternalMessage(message);
    EXPECT_EQ(second.size(), 2u);
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "No handler found for id: productInfo"));
}

// Purchase updates carry purchase tokens: the decoding line names the request id and the text's
// length, and no log keeps the text.
TEST_F(SessionExternalMessagesTest, TheDecodingLineKeepsNoTokenOfTheMessage) {
    struct Case {
        const char* name;
        const char* message;
        // The length counts the whole message: "tok-4417 alone" has 8 + 1 + 5 = 14 characters. Its
        // id is empty because there is no requestId to read.
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        {"handled", R"({"requestId":"purchaseUpdate","data":{"purchaseToken":"tok-4417"}})", "decoding message: purchaseUpdate, length 66"},
        {"not JSON", "tok-4417 alone", "decoding message: , length 14"},
    };
    // clang-format on
    std::vector<std::string> calls;
    session_.RegisterExternalCallback("purchaseUpdate", Recorder(calls));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.ClearLines();
        session_.onExternalMessage(c.message);
        EXPECT_TRUE(log_.Contains(LogLevel::Info, c.line));
        for (const test::LogCapture::Line& line : log_.Lines())
            EXPECT_EQ(line.text.find("tok-4417"), std::string::npos) << line.text;
    }
    EXPECT_EQ(test::LogCapture::ConsoleLog().find("tok-4417"), std::string::npos);
    // The handler still gets the token in full: it is kept out of the log, not removed from the
    // data. The second row adds no call, as it is not JSON.
    EXPECT_EQ(calls, std::vector<std::string>{R"({"purchaseToken":"tok-4417"})"});
}

TEST_F(SessionExternalMessagesTest, TheActivityIsNull) {
    EXPECT_TRUE(session_.getAndroidActivity().IsNull());
}

}  // namespace
}  // namespace town
