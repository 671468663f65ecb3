#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "backend/core/CirrantDebug.h"
#include "foundation/MVUtils.h"
#include "platform/services/FileSystem.h"
#include "platform/services/LogSink.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using Level = platform::LogLevel;
using Type = CirrantDebug::LogType;
using Handler = CirrantDebug::LogToHandlerType;

// 2025-12-26 05:26:00 UTC.
constexpr int64_t kStampSeconds = 1'766'726'760;

class CirrantDebugTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        MVUtils::Init();
        CirrantDebug::Reset();
        clock_->SetUnixSeconds(kStampSeconds);
        platform::Clock::SetSource(clock_);
        logs_.ClearLines();
    }
    void TearDown() override {
        CirrantDebug::Reset();
        platform::Clock::SetSource(nullptr);
        TempFolderTest::TearDown();
    }
    std::string LogFile() const {
        return platform::FileSystem::ReadAllText(
                   temp_.Join("data/Cirrant/Logs/" + CirrantDebug::DebugFileName()))
            .value_or("(missing)");
    }

    StaticStateGuard guard_;
    LogCapture logs_;
    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
};

TEST_F(CirrantDebugTest, ShippedConfigurationWritesNothing) {
    CirrantDebug::Log("quiet");
    CirrantDebug::Log("quiet", Type::Error);
    EXPECT_TRUE(logs_.Lines().empty());
    EXPECT_EQ(CirrantDebug::DebugFileName(), "");
    EXPECT_FALSE(CirrantDebug::IsLoggingToConsole());
    EXPECT_FALSE(CirrantDebug::IsLoggingToFile());
    EXPECT_TRUE(CirrantDebug::IsUsingLogToHandler());
    EXPECT_FALSE(platform::FileSystem::Exists(temp_.Join("data/Cirrant/Logs")));
}

TEST_F(CirrantDebugTest, ConsoleLinesByLevel) {
    CirrantDebug::EnableLogToConsole(true);
    const struct {
        Type type;
        Level level;
        std::string text;
    } cases[] = {
        {Type::Warning, Level::Warning, "Cirrant: Warning: t"},
        {Type::Log, Level::Info, "Cirrant: t"},
        {Type::Error, Level::Error, "Cirrant: Error: t"},
        {Type::Assert, Level::Error, "Cirrant: Assert: t"},
        {Type::Exception, Level::Error, "Cirrant: Exception: t"},
    };
    for (const auto& c : cases) {
        logs_.ClearLines();
        CirrantDebug::Log("t", c.type);
        ASSERT_EQ(logs_.Lines().size(), 1u);
        EXPECT_EQ(logs_.Lines()[0].level, c.level);
        EXPECT_EQ(logs_.Lines()[0].text, c.text);
    }
    logs_.ClearLines();
    CirrantDebug::Log("");
    EXPECT_TRUE(logs_.Lines().empty());
}

TEST_F(CirrantDebugTest, FileBlocksWithAndWithoutTheEngineHandler) {
    CirrantDebug::EnableHandler(Handler::verbose);
    CirrantDebug::EnableLogToFile(true);
    EXPECT_EQ(CirrantDebug::DebugFileName(), "Cirrant_12_26_2025_05_26_00.log");
    CirrantDebug::Log("own");  // with a handler the file hears only the engine
    platform::LogSink::Error("engine");
    EXPECT_EQ(LogFile(), "-Error: engine\n\n");

    CirrantDebug::EnableHandler(Handler::none);
    CirrantDebug::EnableLogToFile(true);  // replaces the file of the same name
    CirrantDebug::Log("own", Type::Error);
    platform::LogSink::Error("engine");
    EXPECT_EQ(LogFile(), "-Error\n\tCirrant: own\n");

    CirrantDebug::EnableHandler(Handler::brief);
    CirrantDebug::EnableLogToFile(true);
    platform::LogSink::Warning("w");
    EXPECT_EQ(LogFile(), "-Warning: w\n");
}

TEST_F(CirrantDebugTest, TimeStampFollowsTheClock) {
    clock_->SetUnixSeconds(kStampSeconds + 86400 * 7 + 3600 * 13 + 61);
    CirrantDebug::EnableHandler(Handler::brief);
    EXPECT_EQ(CirrantDebug::LogTimeStamp(), "_01_02_2026_18_27_01");
}

TEST_F(CirrantDebugTest, BlocksFromFourThreadsNeverInterleave) {
    constexpr int kThreads = 4;
    constexpr int kBlocks = 1000;
    for (Handler handler : {Handler::none, Handler::brief}) {
        SCOPED_TRACE(static_cast<int>(handler));
        CirrantDebug::EnableHandler(handler);
        CirrantDebug::EnableLogToConsole(handler != Handler::none);
        CirrantDebug::EnableLogToFile(true);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([t] {
                const std::string text =
                    "thread " + std::to_string(t) + " " + std::string(200, 'a' + t);
                for (int i = 0; i < kBlocks; ++i) CirrantDebug::Log(text, Type::Warning);
            });
        for (auto& thread : threads) thread.join();
        const std::string file = LogFile();
        const std::string prefix =
            handler == Handler::none ? "-Warning\n\tCirrant: " : "-Warning: Cirrant: Warning: ";
        size_t at = 0;
        int blocks = 0;
        while (at < file.size()) {
            ASSERT_EQ(file.compare(at, prefix.size(), prefix), 0) << "at " << at;
            at += prefix.size();
            const size_t end = file.find('\n', at);
            ASSERT_NE(end, std::string::npos);
            const std::string text = file.substr(at, end - at);
            const int t = text[7] - '0';
            ASSERT_EQ(text, "thread " + std::to_string(t) + " " + std::string(200, 'a' + t));
            at = end + 1;
            ++blocks;
        }
        EXPECT_EQ(blocks, kThreads * kBlocks);
    }
}

TEST_F(CirrantDebugTest, TheTokenIsNeverWritten) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"{\n\"authToken\" : \"T1\",\n\"gameId\" : \"G\"\n}",
         "{\n\"authToken\" : \"***\",\n\"gameId\" : \"G\"\n}"},
        {"a {\"authToken\":\"x\\\"y\"} b {\"authToken\": \"z\"}",
         "a {\"authToken\":\"***\"} b {\"authToken\": \"***\"}"},
        {"cut {\"authToken\":\"abc", "cut {\"authToken\":\"***"},
        {"\"authToken\" alone, \"authToken\":5", "\"authToken\" alone, \"authToken\":5"},
        {"no secret", "no secret"},
    };
    for (const Case& c : cases) EXPECT_EQ(CirrantDebug::HideSecrets(c.text), c.shown) << c.text;

    CirrantDebug::EnableLogToConsole(true);
    CirrantDebug::Log("request {\"authToken\" : \"T2\"}", Type::Warning);
    ASSERT_EQ(logs_.Texts(Level::Warning).size(), 1u);
    EXPECT_EQ(logs_.Texts(Level::Warning)[0],
              "Cirrant: Warning: request {\"authToken\" : \"***\"}");
}

}  // namespace
}  // namespace town::test
