// The standard dialogs the session opens: the values each posts to the mailbox, their order,
// and the state requested with a new screen context.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/core/CirrantDebug.h"
#include "platform/services/LogSink.h"
#include "session/Session.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

using platform::LogLevel;

TEST(SessionDialogOpenersTest, TheErrorDialogGetsItsFiveValuesAndIsRequestedWithANewContext) {
    LogCapture log;
    Session session;
    Session::ErrorMessageHandler(
        session, "!!ERROR_TITLE", "Try again", "OK", [] {}, 0.6f);
    const std::vector<Session::StateChangeRequest> queued = session.QueuedStateChanges();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].state, "ErrorDialog");
    EXPECT_TRUE(queued[0].changeContext);

    // Posted again before the dialog took them: the warnings tell the order of the posts.
    Session::ErrorMessageHandler(session, "Second", "", "", nullptr, 1.0f);
    std::vector<std::string> keys;
    for (const std::string& warning : log.Texts(LogLevel::Warning))
        keys.push_back(warning.substr(0, warning.find(';')));
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "Warning: got second async response for error_message_title",
                        "Warning: got second async response for error_message",
                        "Warning: got second async response for error_message_ok_label",
                        "Warning: got second async response for error_message_ok_action",
                        "Warning: got second async response for error_message_scale",
                    }));

    EXPECT_EQ(session.CheckAsyncRequest("error_message_title").AsString(), "Second");
    EXPECT_EQ(session.CheckAsyncRequest("error_message").AsString(), "");
    EXPECT_EQ(session.CheckAsyncRequest("error_message_ok_label").AsString(), "");
    const Value scale = session.CheckAsyncRequest("error_message_scale");
    EXPECT_EQ(scale.Kind(), ValueKind::Float);
    EXPECT_EQ(scale.AsFloat(), 1.0f);
    const auto action =
        session.CheckAsyncRequest("error_message_ok_action").AsObject<std::function<void()>>();
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(*action);
}

TEST(SessionDialogOpenersTest, TheErrorDialogsButtonRunsTheActionPosted) {
    Session session;
    int pressed = 0;
    Session::ErrorMessageHandler(
        session, "", "", "", [&] { ++pressed; }, 0.75f);
    const auto action =
        session.CheckAsyncRequest("error_message_ok_action").AsObject<std::function<void()>>();
    ASSERT_NE(action, nullptr);
    (*action)();
    EXPECT_EQ(pressed, 1);
}

TEST(SessionDialogOpenersTest, EachWriteOfTheRestartAndResyncFlagsIsLogged) {
    LogCapture log;
    // The library's own lines reach the captured log.
    CirrantDebug::Reset();
    CirrantDebug::EnableLogToConsole(true);
    Session session;
    log.ClearLines();
    session.reinitializeSession(true);
    session.resyncConnection(false);
    session.reinitializeSession(true);
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"Cirrant: Setting reinitializeSession: True",
                                        "Cirrant: Setting resyncConnection: False",
                                        "Cirrant: Setting reinitializeSession: True"}));
    EXPECT_TRUE(session.reinitializeSession());
    EXPECT_FALSE(session.resyncConnection());
    CirrantDebug::Reset();
}

}  // namespace
}  // namespace town::test
