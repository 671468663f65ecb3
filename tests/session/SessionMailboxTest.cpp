// The session's mailbox of asynchronous responses: replacing, warning, taking out, and posting
// from other threads.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/services/LogSink.h"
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
