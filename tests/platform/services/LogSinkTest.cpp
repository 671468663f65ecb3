#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/LogSink.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

using platform::LogLevel;
using platform::LogSink;

TEST(LogSinkTest, SubscribersHearEveryLineUntilTheyUnsubscribe) {
    LogCapture capture;
    std::vector<std::string> first;
    std::vector<std::string> second;
    const int a =
        LogSink::Subscribe([&](LogLevel, std::string_view text) { first.emplace_back(text); });
    const int b = LogSink::Subscribe([&](LogLevel level, std::string_view text) {
        second.push_back((level == LogLevel::Error ? "E " : "I ") + std::string(text));
    });
    LogSink::Info("one");
    LogSink::Unsubscribe(a);
    LogSink::Error("two");
    LogSink::Unsubscribe(b);
    LogSink::Info("three");
    EXPECT_EQ(first, std::vector<std::string>{"one"});
    EXPECT_EQ(second, (std::vector<std::string>{"I one", "E two"}));
    EXPECT_EQ(capture.Lines().size(), 3u);  // the lines still reach the handler
}

}  // namespace
}  // namespace town::test
