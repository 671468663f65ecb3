/*
 * Checks what MVUtils keeps in its in-memory console and error logs, what it passes on to the
 * platform log, and the errors that go with them. The level, the filter mask and the console
 * logging setting decide together where a line ends up; errors go to both in-memory logs. Each
 * test begins with the widest level, every filter bit set, console logging off and the backend
 * stopped, and then changes what it is about. Logs and settings are shared statics, so the order
 * of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "backend/core/Cirrant.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/MVError.h"
#include "foundation/MVUtils.h"
#include "platform/services/DeviceFacts.h"
#include "services/sync/KXSettings.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"

namespace town::test {
namespace {

using Level = platform::LogLevel;

class LoggingTest : public FakeClockTest {
  protected:
    void SetUp() override {
        FakeClockTest::SetUp();
        KXSettings::ConsoleLoggingEnabled = false;
        KXSettings::DumpLogOnAssert = true;
        // With the backend stopped, LogDump ends after one fixed error line and writes no file,
        // which keeps the output of the assertion tests predictable.
        Cirrant::SetInitialized(false);
        MVUtils::LOG_LEVEL = MVUtils::LogLevel::INFO;
        // A set bit holds back the filtered lines of its kind, so this mask blocks them until a
        // test clears a bit.
        MVUtils::LOG_FILTER = 0x7fffffff;
    }

    // Empty in-memory logs, as Init leaves them, without Init's own line.
    static void FreshLogs() {
        MVUtils::LogState state = MVUtils::SaveLogState();
        // Empty text, not nullopt: an absent log would make the loggers drop their lines.
        state.consoleLog = std::string();
        state.errorLog = std::string();
        MVUtils::RestoreLogState(state);
    }

    StaticStateGuard guard_;
    LogCapture logs_;
};

TEST_F(LoggingTest, LevelsChooseWhatReachesTheConsoleLog) {
    struct Case {
        MVUtils::LogLevel level;
        const char* console;
    };
    // The formatted line "fe" counts like a debug line for the console log: it is there at INFO
    // and gone from WARN upwards.
    const Case cases[] = {
        {MVUtils::LogLevel::INFO, "dwefe"},
        {MVUtils::LogLevel::WARN, "we"},
        {MVUtils::LogLevel::ERROR, "e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        FreshLogs();
        logs_.ClearLines();
        MVUtils::LOG_LEVEL = c.level;
        MVUtils::DebugLog("d");
        MVUtils::WarningLog("w");
        MVUtils::ErrorLog("e");
        MVUtils::LogFormat("{0}{1}", {"f", "e"});
        EXPECT_EQ(LogCapture::ConsoleLog(), c.console);
        // The error log takes only the ErrorLog line, at each of the three levels, and ends it
        // with a line break.
        EXPECT_EQ(LogCapture::ErrorLog(), "e\n");
        // The platform log takes warnings, errors and formatted lines at every level; debug
        // lines only with console logging on.
        EXPECT_EQ(logs_.Lines().size(), 3u);
        EXPECT_TRUE(logs_.Texts(Level::Info) == std::vector<std::string>{"fe"});
    }
}

TEST_F(LoggingTest, ConsoleAndErrorLogs) {
    MVUtils::DebugLog("a");
    MVUtils::DebugLog("b");
    MVUtils::DebugLog("c");
    EXPECT_EQ(LogCapture::ConsoleLog(), "abc");
    FreshLogs();
    MVUtils::ErrorLog("a");
    MVUtils::ErrorLog("b");
    MVUtils::ErrorLog("c");
    EXPECT_EQ(LogCapture::ErrorLog(), "a\nb\nc\n");
    // Errors are copied to the console log too, but without the line breaks.
    EXPECT_EQ(LogCapture::ConsoleLog(), "abc");
    EXPECT_EQ(logs_.Texts(Level::Error), (std::vector<std::string>{"a", "b", "c"}));
    // Null messages do nothing; numbers log as their text.
    MVUtils::DebugLog(Value());
    MVUtils::DebugLog(Value(), MVUtils::LogFilter::Terrain);
    MVUtils::DebugLog(2.5);
    EXPECT_EQ(LogCapture::ConsoleLog(), "abc2.5");
}

TEST_F(LoggingTest, DebugLinesReachThePlatformLogOnlyWithConsoleLogging) {
    MVUtils::DebugLog("quiet");
    EXPECT_TRUE(logs_.Lines().empty());
    KXSettings::ConsoleLoggingEnabled = true;
    MVUtils::DebugLog("loud");
    EXPECT_EQ(logs_.Texts(Level::Info), std::vector<std::string>{"loud"});
    // The setting affects only the platform log; the console log keeps the quiet line as well.
    EXPECT_EQ(LogCapture::ConsoleLog(), "quietloud");
}

TEST_F(LoggingTest, FilteredDebugLines) {
    KXSettings::ConsoleLoggingEnabled = true;
    MVUtils::DebugLog("all", MVUtils::LogFilter::All);
    MVUtils::DebugLog("terrain", MVUtils::LogFilter::Terrain);
    // All bits of the mask are set, so both lines are held back.
    EXPECT_EQ(LogCapture::ConsoleLog(), "");
    // Clearing bit 64 lets the terrain line through, while the bit for quests is still set.
    MVUtils::LOG_FILTER = 0x7fffffff & ~64;
    MVUtils::DebugLog("terrain", MVUtils::LogFilter::Terrain);
    MVUtils::DebugLog("quests", MVUtils::LogFilter::Quests);
    // Even with no bit set, a line marked All is not written.
    MVUtils::LOG_FILTER = 0;
    MVUtils::DebugLog("all", MVUtils::LogFilter::All);
    EXPECT_EQ(LogCapture::ConsoleLog(), "terrain");
    EXPECT_EQ(logs_.Texts(Level::Info), std::vector<std::string>{"terrain"});
    // Without console logging a filtered line reaches neither log.
    KXSettings::ConsoleLoggingEnabled = false;
    MVUtils::DebugLog("again", MVUtils::LogFilter::Terrain);
    EXPECT_EQ(LogCapture::ConsoleLog(), "terrain");
}

TEST_F(LoggingTest, ConsoleLogRollsOverByLength) {
    // One byte below the limit, so the next line is still appended.
    const std::string filler(MVUtils::kMaxSaveLogLength - 1, 'x');
    MVUtils::WriteConsoleLog(filler);
    MVUtils::DebugLog("whole");
    // The length is checked before a line is added, and the line is never cut. The log may thus
    // pass the limit: here it ends up at the limit plus 4.
    EXPECT_EQ(LogCapture::ConsoleLog(), filler + "whole");
    MVUtils::DebugLog("next");
    // The log is now over the limit, so it is emptied first and holds only the new line.
    EXPECT_EQ(LogCapture::ConsoleLog(), "next");
    // The error log never starts over.
    MVUtils::ErrorLog(filler);
    MVUtils::ErrorLog(filler);
    // The two extra bytes are the line breaks, one for each error.
    EXPECT_EQ(LogCapture::ErrorLog().size(), 2 * filler.size() + 2);
}

TEST_F(LoggingTest, NothingIsKeptBeforeInit) {
    MVUtils::LogState state = MVUtils::SaveLogState();
    state.consoleLog.reset();
    state.errorLog.reset();
    MVUtils::RestoreLogState(state);
    MVUtils::DebugLog("a");
    MVUtils::ErrorLog("b");
    EXPECT_EQ(MVUtils::ConsoleLog(), std::nullopt);
    EXPECT_EQ(MVUtils::ErrorConsoleLog(), std::nullopt);
    // The platform log does not depend on Init, so the error still gets there. The debug line does
    // not, because console logging is off.
    EXPECT_EQ(logs_.Texts(Level::Error), std::vector<std::string>{"b"});
}

TEST_F(LoggingTest, DebugLogTimedDropsTheSameTextWithinASecond) {
    const std::string message = "frame";
    const std::string sameText = "frame";
    MVUtils::DebugLogTimed(message);
    FakeTime().Advance(0.5);
    MVUtils::DebugLogTimed(message);
    EXPECT_EQ(LogCapture::ConsoleLog(), "frame");
    // Another object with the same text is the same message.
    MVUtils::DebugLogTimed(sameText);
    EXPECT_EQ(LogCapture::ConsoleLog(), "frame");
    FakeTime().Advance(0.5);
    MVUtils::DebugLogTimed(message);
    // Exactly one second after the first line is still too early; more than a second has to pass.
    EXPECT_EQ(LogCapture::ConsoleLog(), "frame");
    // The clock is now at 1.51 seconds after the line that was logged, but only 0.51 after the
    // last dropped one. Dropped calls therefore do not start the wait again.
    FakeTime().Advance(0.51);
    MVUtils::DebugLogTimed(message);
    EXPECT_EQ(LogCapture::ConsoleLog(), "frameframe");
    // Texts built anew in the same place each time are told apart by their text.
    FreshLogs();
    for (int i = 0; i < 3; ++i) {
        std::string text = "step " + std::to_string(i % 2) + ";";
        MVUtils::DebugLogTimed(text);
    }
    // The clock stands still here, yet "step 0;" is logged twice, because only the latest text is
    // remembered and "step 1;" came in between.
    EXPECT_EQ(LogCapture::ConsoleLog(), "step 0;step 1;step 0;");
    static const char* const kLiteral = "tick";
    FreshLogs();
    MVUtils::DebugLogTimed(kLiteral);
    MVUtils::DebugLogTimed(std::string("tick"));
    EXPECT_EQ(LogCapture::ConsoleLog(), "tick");
}

TEST_F(LoggingTest, WorkerThreadsLogSafely) {
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([] {
            for (int i = 0; i < 500; ++i) {
                MVUtils::DebugLog("ab");
                MVUtils::ErrorLog("c");
            }
        });
    // The logs are read only after every worker has finished.
    for (auto& worker : workers) worker.join();
    // Each round adds "ab" and "c" to the console log and "c" with a line break to the error log,
    // so 2000 rounds give 6000 and 4000 bytes. A lost write would change the sizes. The total must
    // stay below kMaxSaveLogLength, or the console log would start over.
    EXPECT_EQ(LogCapture::ConsoleLog().size(), 4u * 500u * 3u);
    EXPECT_EQ(LogCapture::ErrorLog().size(), 4u * 500u * 2u);
}

TEST_F(LoggingTest, InitStartsEmptyLogsAndMasksTheDeviceId) {
    platform::DeviceFacts::Overrides overrides;
    overrides.uniqueId = "0123456789abcdef";
    overrides.name = "test device";
    platform::DeviceFacts::SetOverrides(overrides);
    // Logged before Init, so it must be gone afterwards.
    MVUtils::ErrorLog("before");
    MVUtils::Init();
    EXPECT_EQ(LogCapture::ErrorLog(), "");
    // Of the 16 characters of the id only the last four are shown. DeviceId itself keeps the full
    // value.
    EXPECT_EQ(LogCapture::ConsoleLog(), "This device is:************cdef");
    EXPECT_EQ(MVUtils::DeviceId, "0123456789abcdef");
    EXPECT_EQ(MVUtils::DeviceName, "test device");
    EXPECT_EQ(MVUtils::GetDeviceId(), "0123456789abcdef");
    // SetUp does not reset the device, so the test does it itself.
    platform::DeviceFacts::Reset();
}

TEST_F(LoggingTest, FailedAssertionDumpsThenThrows) {
    EXPECT_NO_THROW(MVUtils::Assert(true, "fine"));
    EXPECT_EQ(LogCapture::ErrorLog(), "");
    try {
        MVUtils::Assert(false, "broken");
        FAIL() << "no throw";
    } catch (const AssertionException& e) {
        EXPECT_EQ(e.Message(), "broken");
    }
    // LogDump was called and stopped at the missing backend, but the assertion is still thrown.
    EXPECT_EQ(LogCapture::ErrorLog(),
              "Failed to upload log dump to server because cirrant isnt initialized\n");
    auto warnings = logs_.Texts(Level::Warning);
    // Both warnings come from LogDump, which logs the exception before it looks at the backend.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "Exception: broken");
    EXPECT_EQ(warnings[1].rfind("Stack Trace: ", 0), 0u);

    // Without the setting no dump is made.
    logs_.ClearLines();
    KXSettings::DumpLogOnAssert = false;
    EXPECT_THROW(MVUtils::Assert(false, "quiet"), AssertionException);
    // Without the dump not even the exception is logged; the caller learns of the failure only
    // from the throw.
    EXPECT_TRUE(logs_.Lines().empty());
}

TEST_F(LoggingTest, LogDumpStopsWhileTheBackendIsDown) {
    MVUtils::LogDump(nullptr, "tag", nullptr, nullptr);
    EXPECT_EQ(logs_.Texts(Level::Error),
              std::vector<std::string>{
                  "Failed to upload log dump to server because cirrant isnt initialized"});
    // No exception was passed in, so there is none to log as a warning.
    EXPECT_TRUE(logs_.Texts(Level::Warning).empty());
    logs_.ClearLines();
    Cirrant::SetInitialized(true);
    MVUtils::LogDump(nullptr, "tag", nullptr, nullptr);
    EXPECT_TRUE(logs_.Texts(Level::Error).empty());
}

TEST_F(LoggingTest, FixedFailures) {
    try {
        MVUtils::UnexpectedEntry();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unexpected path of code execution! You should not be here!");
    }
    try {
        MVUtils::NotYetImplemented();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "This function is not yet implemented.");
    }
}

TEST_F(LoggingTest, ErrorCodes) {
    // The second argument is the fallback, returned when there is no error or the error carries no
    // code.
    EXPECT_EQ(MVError::GetErrorCode(nullptr, 7), 7);
    Exception plain("no code");
    EXPECT_EQ(MVError::GetErrorCode(&plain, 7), 7);
    Exception coded("coded");
    coded.Data()->Set(MVError::ERROR_CODE_KEY, MVError::INVALID_RESOURCE);
    EXPECT_EQ(MVError::GetErrorCode(&coded, 7), 303);
    Exception wide("wide");
    // The number is the same as above, but it is stored as a 64-bit integer. The stored type has
    // to match, so this throws and does not return the fallback.
    wide.Data()->Set(MVError::ERROR_CODE_KEY, int64_t{303});
    EXPECT_THROW(MVError::GetErrorCode(&wide, 7), InvalidCastException);
}

// Each helper adds one line to the error log, a fixed text followed by the given name.
TEST_F(LoggingTest, SpreadsheetErrorLines) {
    MVError::DM_LOG_ERROR_INVALID_SHEET("Units");
    MVError::DM_LOG_ERROR_NO_ROWS("Shops");
    MVError::DM_LOG_ERROR_INVALID_COLUMN("did");
    EXPECT_EQ(LogCapture::ErrorLog(),
              "Cannot find database with sheet name: Units\nNo rows in sheet name: Shops\n"
              "Invalid Columns Name: did\n");
}

}  // namespace
}  // namespace town::test
