/*
 * Follows a log dump from end to end: LogDump collects the error, the logs, the game file and the
 * device facts, writes them to a file in the persistent folder and tries to send them. The file
 * outlives a refused send and goes away after a confirmed save, or when CheckForLogDumps is called
 * without a responder. If the caller hands in a dictionary, the values go there and no file is
 * written. A started backend and an installed sender are needed for either. Clock, device, version
 * and folder are faked, so the values in a dump are known beforehand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/core/Cirrant.h"
#include "backend/core/LogDumpSender.h"
#include "backend/core/MVUtilsSendLogDumpDelegate.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "foundation/Base64.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/LogDumpService.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Player.h"
#include "platform/services/Clock.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/FileSystem.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using Level = platform::LogLevel;

// A started backend, a fake clock, a fake device and a temp persistent folder.
class LogDumpTest : public TempFolderTest {
  protected:
    // The base class comes first here and last in TearDown, so the temp folder exists for as long
    // as the other fakes are in place.
    void SetUp() override {
        TempFolderTest::SetUp();
        platform::Clock::SetSource(clock_);
        platform::DeviceFacts::Overrides device;
        device.model = "Phone X1";
        device.operatingSystem = "TownOS 4.2";
        device.uniqueId = "device-0001";
        platform::DeviceFacts::SetOverrides(device);
        // Starts from the saved settings and changes only the version, so the rest stays as it
        // was.
        KXSettings::State settings = savedSettings_;
        settings.bundleVersion = "3.1.4";
        KXSettings::RestoreState(settings);
        // Runs after the device overrides because Init reads the device id. It also starts both
        // in-memory logs empty.
        MVUtils::Init();
        MVUtils::LOG_LEVEL = MVUtils::LogLevel::INFO;
        MVUtils::ResetAppStartTime();
        // The result is not used; the call takes the start time from the fake clock now, so that a
        // later Advance(42) shows up as 42 seconds.
        MVUtils::APP_START_TIME();
        Cirrant::SetInitialized(true);
    }

    void TearDown() override {
        // The start time came from the fake clock, so it is forgotten before that clock is taken
        // away.
        MVUtils::ResetAppStartTime();
        KXSettings::RestoreState(savedSettings_);
        platform::DeviceFacts::Reset();
        platform::Clock::SetSource(nullptr);
        TempFolderTest::TearDown();
    }

    // Sets the log texts directly in the saved state, so a test gets exactly this content without
    // logging a line.
    static void SetLogs(std::string console, std::string errors) {
        MVUtils::LogState state = MVUtils::SaveLogState();
        state.consoleLog = std::move(console);
        state.errorLog = std::move(errors);
        MVUtils::RestoreLogState(state);
    }

    // Logs and the game file are zipped and then Base64 encoded in a dump, so they are unpacked in
    // the reverse order.
    static std::string Unpack(const std::string& packed) {
        std::vector<uint8_t> zipped = Base64::Decode(packed);
        return MVUtils::Unzip(zipped);
    }

    // For the exception text and the stack trace, which are Base64 encoded but not zipped.
    static std::string Decode(const std::string& text) {
        std::vector<uint8_t> bytes = Base64::Decode(text);
        return std::string(bytes.begin(), bytes.end());
    }

    std::string DumpPath() const { return *MVUtils::DumpLogPath(); }

    // The file must exist, since the result of the read is dereferenced unchecked; callers assert
    // that first.
    DictPtr ReadDump() const {
        return Json::Parse(*platform::FileSystem::ReadAllText(DumpPath())).AsDictionary();
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    StaticStateGuard guard_;
    LogCapture logs_;
    KXSettings::State savedSettings_ = KXSettings::SaveState();
    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
};

// Takes one full dump through its whole life: written to the file, kept when the send is refused,
// deleted once a save is confirmed.
TEST_F(LogDumpTest, DumpRecordsTheFailureLogsGameAndDeviceThenWaitsForAConfirmedSave) {
    // Only the inner error carries data, so the dump has to look there for its exception keys. The
    // number 5 is written as the text "5".
    auto inner = std::make_shared<Exception>("inner failure");
    inner->Data()->Set("did", Value(5));
    // The two bytes after "boom " are one UTF-8 character, which must come back unchanged from the
    // dump.
    Exception error("boom \xC3\xA9", inner);

    Session session;
    session.SetThePlayer(std::make_shared<Player>("p1"));
    const std::string game = "{\"farm\": {\"level\": 7}}";
    // The game file is found through the player's id, which names its folder.
    temp_.Write("data/p1/game.json", game);

    // Long enough that the first warning of the dump fits and the second passes the limit.
    const std::string firstWarning = "Exception: " + error.Message();
    // After the first warning the log is one byte short of the limit, so it does not start over.
    // The stack trace warning is therefore still appended whole and takes the log past the limit.
    std::string console(MVUtils::kMaxSaveLogLength - firstWarning.size() - 1, 'c');
    std::string errors;
    // Numbered lines make the text differ from place to place, so an excerpt cut at the wrong byte
    // would be noticed.
    for (int i = 0; errors.size() <= MVUtils::kMaxSaveLogLength + 100; ++i)
        errors += "error line " + std::to_string(i) + "\n";
    SetLogs(console, errors);
    clock_->Advance(42);

    MVUtils::LogDump(&session, "save_error", &error, nullptr);

    ASSERT_TRUE(platform::FileSystem::FileExists(temp_.Join("data/LogDump/LogDump.dmp")));
    DictPtr dump = ReadDump();
    // Compared as an ordered list, so the order in which LogDump adds its keys is part of the
    // check.
    const std::vector<std::string> expectedKeys = {
        "exception",        "stack_trace", "exception_keys",   "console_log",
        "game_json",        "error_log",   "session_username", "error_tag",
        "time_since_start", "device_type", "os_version",       "bundle_version"};
    EXPECT_EQ(dump->Keys(), expectedKeys);
    EXPECT_EQ(Decode(dump->Get("exception").AsString()), error.Message());
    EXPECT_EQ(Decode(dump->Get("stack_trace").AsString()), error.StackTrace());
    DictPtr keys = dump->Get("exception_keys").AsDictionary();
    ASSERT_EQ(keys->Count(), 1u);
    EXPECT_EQ(keys->Get("did").AsString(), "5");

    // The console log as the dump read it: the prefill and both warnings of the dump.
    std::string consoleThen = console + firstWarning + "Stack Trace: " + error.StackTrace();
    // Makes sure that the log really passed the limit; otherwise the subtraction below would wrap
    // around.
    ASSERT_GT(consoleThen.size(), MVUtils::kMaxSaveLogLength);
    EXPECT_EQ(Unpack(dump->Get("console_log").AsString()),
              consoleThen.substr(consoleThen.size() - MVUtils::kMaxSaveLogLength));
    EXPECT_EQ(Unpack(dump->Get("error_log").AsString()),
              errors.substr(errors.size() - MVUtils::kMaxSaveLogLength));
    EXPECT_EQ(Unpack(dump->Get("game_json").AsString()), game);
    EXPECT_EQ(dump->Get("session_username").AsString(), "");
    EXPECT_EQ(dump->Get("error_tag").AsString(), "save_error");
    EXPECT_DOUBLE_EQ(dump->Get("time_since_start").NumberAsDouble(), 42.0);
    EXPECT_EQ(dump->Get("device_type").AsString(), "Phone X1");
    EXPECT_EQ(dump->Get("os_version").AsString(), "TownOS 4.2");
    EXPECT_EQ(dump->Get("bundle_version").AsString(), "3.1.4");

    // No player is signed in, so the send was refused and the file stays for the next start.
    EXPECT_TRUE(platform::FileSystem::FileExists(DumpPath()));

    int answered = 0;
    auto context = std::make_shared<CirrantContext>();
    context->SetContextResponder([&](const std::shared_ptr<CirrantContext>&) { ++answered; });
    MVUtils::SendLogDumpDelegate delegate;
    // The first argument reports a successful save. The delegate then deletes the file and answers
    // the context once.
    delegate.OnSavingSessionData(true, nullptr, nullptr, context);
    EXPECT_FALSE(platform::FileSystem::FileExists(DumpPath()));
    EXPECT_EQ(answered, 1);
}

// Goes through what a later start does with a dump left on disk. The result tells whether a file
// was found, not whether it was sent.
TEST_F(LogDumpTest, LeftDumpIsResentAndDeletedOnlyWithoutAResponder) {
    EXPECT_FALSE(MVUtils::CheckForLogDumps(nullptr));

    // With no error and an empty tag the dump is still written, but the keys for them are left
    // out.
    MVUtils::LogDump(nullptr, "", nullptr, nullptr);
    ASSERT_TRUE(platform::FileSystem::FileExists(DumpPath()));
    EXPECT_FALSE(ReadDump()->ContainsKey("error_tag"));
    EXPECT_FALSE(ReadDump()->ContainsKey("exception"));

    // A responder waits for a confirmed save; the refused send only answers it.
    int answered = 0;
    EXPECT_TRUE(
        MVUtils::CheckForLogDumps([&](const std::shared_ptr<CirrantContext>&) { ++answered; }));
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(platform::FileSystem::FileExists(DumpPath()));

    // Nobody is there to wait for an answer, so the file is deleted at once, and the next call
    // finds nothing.
    EXPECT_TRUE(MVUtils::CheckForLogDumps(nullptr));
    EXPECT_FALSE(platform::FileSystem::FileExists(DumpPath()));
    EXPECT_FALSE(MVUtils::CheckForLogDumps(nullptr));
}

TEST_F(LogDumpTest, GivenDictionaryGetsTheKeysAndNothingIsWrittenOrSent) {
    auto record = std::make_shared<CirrantDictionary>();
    // A key that the caller put in beforehand must survive and stay in front of the added ones.
    record->addValue(std::make_shared<CirrantValue>("mail"), "purpose");
    MVUtils::LogDump(nullptr, "button_log_dump", nullptr, record);

    DictPtr written = Json::Parse(record->ToJsonString()).AsDictionary();
    // There is no error and no session here, so the exception keys and "game_json" are missing.
    const std::vector<std::string> expectedKeys = {
        "purpose",          "console_log", "error_log",  "session_username", "error_tag",
        "time_since_start", "device_type", "os_version", "bundle_version"};
    EXPECT_EQ(written->Keys(), expectedKeys);
    EXPECT_FALSE(platform::FileSystem::FileExists(DumpPath()));
}

TEST_F(LogDumpTest, NothingHappensBeforeTheBackendStarts) {
    Cirrant::SetInitialized(false);
    Exception error("early");
    MVUtils::LogDump(nullptr, "error", &error, nullptr);
    EXPECT_FALSE(platform::FileSystem::Exists(temp_.Join("data/LogDump")));
    // The exception is logged before LogDump checks the backend, so it is not lost when no dump
    // can be made.
    EXPECT_TRUE(logs_.Contains(Level::Warning, "Exception: early"));
    EXPECT_TRUE(logs_.Contains(
        Level::Error, "Failed to upload log dump to server because cirrant isnt initialized"));
}

// A program without the backend's sender (nothing installed it) dumps nothing, even with the
// backend started, and says so as it does before the backend starts.
TEST_F(LogDumpTest, WithoutASenderNothingIsWrittenOrSent) {
    ServiceRegistry<LogDumpService>::Install(nullptr);
    Exception error("no sender");
    MVUtils::LogDump(nullptr, "error", &error, nullptr);
    // The registry is shared by the whole process, so the sender is put back as soon as the call
    // has returned.
    LogDumpSender::Install();
    EXPECT_FALSE(platform::FileSystem::Exists(temp_.Join("data/LogDump")));
    EXPECT_TRUE(logs_.Contains(Level::Warning, "Exception: no sender"));
    EXPECT_TRUE(logs_.Contains(
        Level::Error, "Failed to upload log dump to server because cirrant isnt initialized"));
}

TEST_F(LogDumpTest, ExceptionKeysComeFromTheErrorItselfBeforeItsInnerError) {
    struct Case {
        const char* name;
        bool ownData;
        bool innerData;
        const char* expected;  // the "did" text, or null for no "exception_keys"
    };
    // When both errors hold "did", the outer error's 1 wins over the inner 2. The inner data
    // counts only if the outer error has none.
    const Case cases[] = {
        {"own data wins", true, true, "1"},
        {"inner data when own is empty", false, true, "2"},
        {"no data at all", false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto inner = std::make_shared<Exception>("inner");
        if (c.innerData) inner->Data()->Set("did", Value(2));
        Exception error("outer", inner);
        if (c.ownData) error.Data()->Set("did", Value(1));
        // With a dictionary passed in, the result can be read from memory, without a file for each
        // case.
        auto record = std::make_shared<CirrantDictionary>();
        MVUtils::LogDump(nullptr, "", &error, record);
        DictPtr written = Json::Parse(record->ToJsonString()).AsDictionary();
        if (c.expected) {
            EXPECT_EQ(written->Get("exception_keys").AsDictionary()->Get("did").AsString(),
                      c.expected);
        } else {
            EXPECT_FALSE(written->ContainsKey("exception_keys"));
        }
    }
}

TEST_F(LogDumpTest, ExcerptIsTheLogsLastBytesStartingOnAWholeCharacter) {
    const size_t max = MVUtils::kMaxSaveLogLength;
    const std::string euro = "\xE2\x82\xAC";  // three bytes
    struct Case {
        const char* name;
        std::string log;
        std::string expected;
    };
    std::string ascii(max + 28, 'a');
    // Repeating the alphabet makes neighbouring bytes differ, so an excerpt that starts one byte
    // off does not match.
    for (size_t i = 0; i < ascii.size(); ++i) ascii[i] = static_cast<char>('a' + i % 26);
    // The cut falls on the second byte of a euro sign: the excerpt starts after it.
    std::string cutInside = "x" + euro + std::string(max - 2, 'b');
    // In the third case the log is max + 2 bytes long, so the last max bytes start at index 2,
    // inside the euro sign. Its two remaining bytes are dropped, which leaves max - 2 letters. In
    // the last case nothing is cut, so the euro sign stays.
    const Case cases[] = {
        {"28 more than the limit", ascii, ascii.substr(28)},
        {"shorter than the limit", "0123456789", "0123456789"},
        {"cut inside a character", cutInside, std::string(max - 2, 'b')},
        {"exactly the limit", euro + std::string(max - 3, 'b'), euro + std::string(max - 3, 'b')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLogs(c.log, c.log);
        std::optional<std::string> console = MVUtils::GetConsoleOutput();
        std::optional<std::string> errors = MVUtils::GetErrorLog();
        // Both are dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(console && errors);
        EXPECT_EQ(Unpack(*console), c.expected);
        EXPECT_EQ(Unpack(*errors), c.expected);
    }
}

// The readers report a failure with an empty result and one line in the error log; they do not
// throw.
TEST_F(LogDumpTest, ReadersGiveNullOnFailure) {
    MVUtils::LogState state = MVUtils::SaveLogState();
    // An absent log is different from an empty one: it stands for the state before Init.
    state.consoleLog.reset();
    state.errorLog.reset();
    MVUtils::RestoreLogState(state);
    EXPECT_FALSE(MVUtils::GetConsoleOutput());
    EXPECT_FALSE(MVUtils::GetErrorLog());
    EXPECT_FALSE(MVUtils::GetLastCirrantDebugFile(temp_.Join("data/missing.log")));
    auto errors = logs_.Texts(Level::Error);
    ASSERT_EQ(errors.size(), 3u);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(errors[0].rfind("GetConsoleOutput: Error: ", 0), 0u);
    EXPECT_EQ(errors[1].rfind("GetErrorLog: Error: ", 0), 0u);
    EXPECT_EQ(errors[2].rfind("GetLastCirrantDebugFile: Error: ", 0), 0u);

    // A game file outside the persistent folder is never read: no player has such a folder.
    temp_.Write("game.json", "{}");
    EXPECT_THROW(Player{"../"}, ArgumentException);
    // A valid id, but nothing was written for this player, so there is no game file to read.
    Player missing("p2");
    EXPECT_FALSE(MVUtils::GetGameJsonFile(&missing));
    EXPECT_FALSE(MVUtils::GetGameJsonFile(nullptr));
}

TEST_F(LogDumpTest, FailedWriteIsLoggedAndNeverThrown) {
    // A file where the dump folder should be.
    temp_.Write("data/LogDump", "not a folder");
    // Assert makes its dump before it throws, so an exception from LogDump would take the place of
    // the failed assertion.
    EXPECT_NO_THROW(MVUtils::LogDump(nullptr, "error", nullptr, nullptr));
    EXPECT_TRUE(logs_.Contains(
        Level::Error, "Failed to upload log dump to server due to Exception when sending."));
}

}  // namespace
}  // namespace town::test
