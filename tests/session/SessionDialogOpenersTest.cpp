// The standard dialogs the session opens: the values each posts to the mailbox, their order,
// and the state requested with a new screen context.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/core/CirrantDebug.h"
#include "content/Cost.h"
#include "platform/services/LogSink.h"
#include "session/Session.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

using platform::LogLevel;

// Opens the session's standard dialogs through their static handlers and checks what each leaves
// behind: values under mailbox keys, taken with CheckAsyncRequest, and a state request in
// QueuedStateChanges. Posting to a key whose value is still waiting logs a warning that names the
// key, so opening a dialog twice without reading in between makes the log list its keys in posting
// order. No test processes the queue, so the requests stay there to be inspected. The last test
// leaves the dialogs aside and checks the log lines of two session flags.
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
    // The part before the semicolon is kept, which is the fixed wording and the key; what follows
    // it plays no part in the order.
    for (const std::string& warning : log.Texts(LogLevel::Warning))
        keys.push_back(warning.substr(0, warning.find(';')));
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "Warning: got second async response for error_message_title",
                        "Warning: got second async response for error_message",
                        "Warning: got second async response for error_message_ok_label",
                        "Warning: got second async response for error_message_ok_action",
                        "Warning: got second async response for error_message_scale",
                    }));

    // The later post replaces the waiting one: the title is "Second", not "!!ERROR_TITLE", and the
    // empty texts are stored as values too.
    EXPECT_EQ(session.CheckAsyncRequest("error_message_title").AsString(), "Second");
    EXPECT_EQ(session.CheckAsyncRequest("error_message").AsString(), "");
    EXPECT_EQ(session.CheckAsyncRequest("error_message_ok_label").AsString(), "");
    const Value scale = session.CheckAsyncRequest("error_message_scale");
    EXPECT_EQ(scale.Kind(), ValueKind::Float);
    EXPECT_EQ(scale.AsFloat(), 1.0f);
    const auto action =
        session.CheckAsyncRequest("error_message_ok_action").AsObject<std::function<void()>>();
    // A null action is still posted as a std::function object. The pointer is therefore set while
    // the function behind it is empty, and a reader must test the function before calling it,
    // since calling an empty one throws.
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

// The keys a dialog's values were posted under, in order: each key posted a second time warns.
std::vector<std::string> WarnedKeys(const LogCapture& log) {
    const std::string prefix = "Warning: got second async response for ";
    std::vector<std::string> keys;
    for (const std::string& warning : log.Texts(LogLevel::Warning)) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test and other warnings are passed over. From "Warning: got second async response
        // for jelly_question; ..." the key "jelly_question" remains.
        if (warning.rfind(prefix, 0) == 0)
            keys.push_back(warning.substr(prefix.size(), warning.find(';') - prefix.size()));
    }
    return keys;
}

TEST(SessionDialogOpenersTest, TheJellyAndInsufficientDialogsPostInOrderThenAreRequested) {
    // Accepting adds 1 and cancelling adds 10, so the sum tells which action ran: 1 then 11 when
    // accept goes first, 10 then 11 when cancel does.
    int pressed = 0;
    const auto cost = std::make_shared<Cost>();
    struct Case {
        const char* name;
        std::function<void(Session&)> open;
        std::vector<std::string> keys;
        const char* state;
    };
    const Case cases[] = {
        {"jelly",
         [&](Session& s) {
             Session::GetJellyHandler(
                 s, "Title", "Message", "Question", "Buy", "Later", [&] { pressed += 1; },
                 [&] { pressed += 10; });
         },
         {"jelly_message_title", "jelly_message", "jelly_question", "jelly_message_ok_label",
          "jelly_message_cancel_label", "jelly_message_ok_action", "jelly_message_cancel_action"},
         "GetJelly"},
        {"insufficient",
         [&](Session& s) {
             // The arguments run name, id, accept, cancel, cost, while the keys are posted as id,
             // name, cost, cancel, accept. Swapping the two actions would show below as 1 where 10
             // is expected.
             Session::InsufficientResourcesHandler(
                 s, "Shell Hut", 4012, [&] { pressed += 1; }, [&] { pressed += 10; }, cost);
         },
         {"insufficient_item_did", "insufficient_itemname", "insufficient_resources",
          "insufficient_cancel", "insufficient_accept"},
         "InsufficientDialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture and a session for each case keep the warnings and waiting values of one dialog
        // out of the next one's list.
        LogCapture log;
        Session session;
        c.open(session);
        // Silence after the first opening also shows that no key is posted twice within a single
        // opening.
        EXPECT_TRUE(WarnedKeys(log).empty());
        c.open(session);
        EXPECT_EQ(WarnedKeys(log), c.keys);
        const std::vector<Session::StateChangeRequest> queued = session.QueuedStateChanges();
        ASSERT_EQ(queued.size(), 2u);
        EXPECT_EQ(queued[1].state, c.state);
        EXPECT_TRUE(queued[1].changeContext);
        std::vector<Value> values;
        // Taking the values in the order of c.keys makes each index below match the key at the
        // same place.
        for (const std::string& key : c.keys) values.push_back(session.CheckAsyncRequest(key));
        // The counter is shared by the cases and stands at 11 after the first one.
        pressed = 0;
        // The state is a C string, so one side is made a std::string; comparing two pointers would
        // compare addresses.
        if (c.state == std::string("GetJelly")) {
            EXPECT_EQ(values[0].AsString(), "Title");
            EXPECT_EQ(values[1].AsString(), "Message");
            EXPECT_EQ(values[2].AsString(), "Question");
            EXPECT_EQ(values[3].AsString(), "Buy");
            EXPECT_EQ(values[4].AsString(), "Later");
            (*values[5].AsObject<std::function<void()>>())();
            EXPECT_EQ(pressed, 1);
            (*values[6].AsObject<std::function<void()>>())();
            EXPECT_EQ(pressed, 11);
        } else {
            EXPECT_EQ(values[0].Kind(), ValueKind::Int32);
            EXPECT_EQ(values[0].AsInt32(), 4012);
            EXPECT_EQ(values[1].AsString(), "Shell Hut");
            // Compares pointers: the dialog gets the very Cost object passed in, not an equal
            // copy.
            EXPECT_EQ(values[2].AsObject<Cost>(), cost);
            (*values[3].AsObject<std::function<void()>>())();
            EXPECT_EQ(pressed, 10);
            (*values[4].AsObject<std::function<void()>>())();
            EXPECT_EQ(pressed, 11);
        }
    }
}

TEST(SessionDialogOpenersTest, EachWriteOfTheRestartAndResyncFlagsIsLogged) {
    LogCapture log;
    // The library's own lines reach the captured log.
    CirrantDebug::Reset();
    CirrantDebug::EnableLogToConsole(true);
    Session session;
    // Lines written while the session was being built are dropped, leaving just those of the three
    // writes.
    log.ClearLines();
    session.reinitializeSession(true);
    session.resyncConnection(false);
    // Writes the value the flag already holds. It is logged again, so the line marks a write, not
    // a change.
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
