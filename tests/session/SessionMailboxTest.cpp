// The session's mailboxes of asynchronous responses and downloads: replacing, warning, taking
// out, the ready-made responders, clearing, and posting from other threads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Dictionary.h"
#include "platform/services/LogSink.h"
#include "services/sync/MVWebClient.h"
#include "session/Session.h"
#include "support/LogCapture.h"

namespace town {
namespace {

using platform::LogLevel;

TEST(SessionMailboxTest, ALaterValueReplacesTheEarlierOneAndIsTakenOutOnce) {
    test::LogCapture log;
    Session session;
    session.AddAsyncResponse("PulseResourceError", Value(3));
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());

    session.AddAsyncResponse("PulseResourceError", Value(5));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "Warning: got second async response for PulseResourceError; Existing value "
                  "was: 3"});
    session.AddAsyncResponse("PulseResourceError", Value(7), false);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);

    EXPECT_EQ(session.CheckAsyncRequest("PulseResourceError").AsInt32(), 7);
    EXPECT_TRUE(session.CheckAsyncRequest("PulseResourceError").IsNull());
    EXPECT_TRUE(session.CheckAsyncRequest("ShowInventoryHudWidget").IsNull());
}

TEST(SessionMailboxTest, TakingAnotherKeyLeavesThePostedValue) {
    Session session;
    session.AddAsyncResponse("dialogs_to_show", Value(true));
    EXPECT_TRUE(session.CheckAsyncRequest("error_message").IsNull());
    EXPECT_TRUE(session.CheckAsyncRequest("dialogs_to_show").AsBool());
}

TEST(SessionMailboxTest, AResponderPostsItsReplyUnderItsKeyWithTheDuplicateWarning) {
    test::LogCapture log;
    Session session;
    JsonResponseHandler responder = session.AsyncResponder("friend_town");
    auto first = std::make_shared<Dictionary>();
    first->Set("n", Value(1));
    auto second = std::make_shared<Dictionary>();
    second->Set("n", Value(2));
    responder(first, Value("ignored"));
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    responder(second, Value());
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(session.CheckAsyncRequest("friend_town").AsDictionary(), second);
}

TEST(SessionMailboxTest, DownloadsAreFiledWithoutAWarningAndTakenOutOnce) {
    test::LogCapture log;
    Session session;
    auto first = MVWebClient::Create(nullptr);
    auto second = MVWebClient::Create(nullptr);
    session.AddAsyncFileResponse("banner", first);
    session.AsyncFileResponder("banner")(second);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    EXPECT_EQ(session.CheckAsyncFileRequest("banner"), second);
    EXPECT_EQ(session.CheckAsyncFileRequest("banner"), nullptr);
    // The file mailbox is its own: a value under the same key is not a download.
    session.AddAsyncResponse("banner", Value(1));
    EXPECT_EQ(session.CheckAsyncFileRequest("banner"), nullptr);
}

TEST(SessionMailboxTest, ClearingEmptiesBothMailboxes) {
    Session session;
    session.AddAsyncResponse("error_message", Value("x"));
    session.AddAsyncFileResponse("banner", MVWebClient::Create(nullptr));
    session.ClearAsyncRequests();
    EXPECT_TRUE(session.CheckAsyncRequest("error_message").IsNull());
    EXPECT_EQ(session.CheckAsyncFileRequest("banner"), nullptr);
}

TEST(SessionMailboxTest, ARespondersReplyAfterTheSessionIsGoneIsDropped) {
    JsonResponseHandler responder;
    WebClientHandler fileResponder;
    {
        Session session;
        responder = session.AsyncResponder("late");
        fileResponder = session.AsyncFileResponder("late");
    }
    responder(std::make_shared<Dictionary>(), Value());
    fileResponder(MVWebClient::Create(nullptr));
}

TEST(SessionMailboxTest, WorkerThreadsPostUnderTheLock) {
    Session session;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&session, t] {
            for (int i = 0; i < 250; ++i)
                session.AddAsyncResponse("k" + std::to_string(t * 250 + i), Value(i), false);
        });
    }
    for (std::thread& worker : workers) worker.join();
    int taken = 0;
    for (int k = 0; k < 1000; ++k)
        taken += session.CheckAsyncRequest("k" + std::to_string(k)).IsNull() ? 0 : 1;
    EXPECT_EQ(taken, 1000);
}

}  // namespace
}  // namespace town
