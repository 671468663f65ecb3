// The server-adjusted clock: readings across updates, restarts and reboots, and its file.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantTime.h"
#include "backend/core/CirrantDebug.h"
#include "foundation/MVUtils.h"
#include "foundation/mtools/LittleEndian.h"
#include "platform/services/Clock.h"
#include "platform/services/FileSystem.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

// Boot time in Unix seconds that the tests share. It lies well below the server times they use
// (1'700'000'000 and up), so a reading shows at once which clock it came from: kBoot + 40 can only
// be the device's.
constexpr int64_t kBoot = 1'600'000'000;

// The stored values in file order. The tests fill this by position, as in {3, last, relative,
// boot, offset, adjusted}, so reordering the members would change both the encoded bytes and the
// meaning of those lists.
struct Fields {
    int32_t version = CirrantTime::kFormatVersion;
    int64_t last = 0;
    int64_t relative = 0;
    int64_t boot = 0;
    int32_t offset = 0;
    int64_t adjusted = 0;
};

// Builds the expected file independently of the code under test. Writing field by field leaves out
// the padding a raw copy of the struct would bring: 4 + 8 + 8 + 8 + 4 + 8 gives 40 bytes.
std::vector<uint8_t> Encode(const Fields& f) {
    std::vector<uint8_t> out;
    // The width written comes from the member's declared type, so changing a type in Fields shifts
    // all the fields after it.
    auto put = [&out](auto value) {
        uint8_t bytes[sizeof(value)];
        LittleEndian::Encode(value, bytes);
        out.insert(out.end(), bytes, bytes + sizeof(value));
    };
    put(f.version);
    put(f.last);
    put(f.relative);
    put(f.boot);
    put(f.offset);
    put(f.adjusted);
    return out;
}

class CirrantTimeTest : public TempFolderTest {
  protected:
    // CirrantTime, CirrantPlatform and the clock source are static and outlive a test, so each
    // test begins by installing its own clock and an empty time state. The clock then stands at
    // the moment of boot, with zero seconds elapsed.
    void SetUp() override {
        TempFolderTest::SetUp();
        MVUtils::Init();
        platform::Clock::SetSource(clock_);
        CirrantPlatform::Reset();
        CirrantPlatform::Init(CirrantPlatformType::System);
        CirrantTime::RestoreState({});
        CirrantDebug::Reset();
        CirrantDebug::EnableLogToConsole(true);
        At(kBoot, 0);
        // Drops whatever the set-up itself logged, so a test searches its own lines.
        logs_.ClearLines();
    }
    // Puts back the static state, including a file writer that a test may have replaced. A writer
    // left behind would make saves fail in later tests of the same process.
    void TearDown() override {
        CirrantDebug::Reset();
        CirrantTime::SetFileWriter(nullptr);
        CirrantTime::RestoreState(saved_);
        CirrantPlatform::Reset();
        platform::Clock::SetSource(nullptr);
        TempFolderTest::TearDown();
    }

    // The system shim measures the boot time as the wall clock minus the time since start.
    void At(int64_t bootTime, int64_t sinceBoot) {
        // Both clocks move together: At(kBoot, 500) sets the time since boot to 500 and the wall
        // clock to 1'600'000'500, and the difference gives kBoot back.
        clock_->SetRealtime(static_cast<double>(sinceBoot));
        clock_->SetUnixSeconds(bootTime + sinceBoot);
    }
    // Dereferences the result unchecked, so it may be called only while CirrantTime has a path to
    // give, here after the platform was initialised in SetUp.
    std::string Path() const { return *CirrantTime::FilePath(); }
    // A file that can't be read comes back as an empty vector. Comparisons with an encoded file
    // then fail with a readable message instead of ending the test program.
    std::vector<uint8_t> Bytes(const std::string& path) const {
        return platform::FileSystem::ReadAllBytes(path).value_or(std::vector<uint8_t>{});
    }
    // Writes past CirrantTime, so its state in memory stays as it was until Load runs. A failed
    // ASSERT_TRUE leaves just this helper; the calling test carries on.
    void WriteFile(const Fields& f) {
        platform::FileSystem::CreateDirectory(temp_.Join("data/Cirrant"));
        ASSERT_TRUE(platform::FileSystem::WriteAllBytes(Path(), Encode(f)));
    }
    // Compares the start of each line, since rfind with position 0 can match nowhere else.
    // Whatever follows the given text is ignored.
    bool LoggedInfo(const std::string& start) const {
        for (const std::string& line : logs_.Texts(platform::LogLevel::Info))
            if (line.rfind("Cirrant: " + start, 0) == 0) return true;
        return false;
    }

    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
    // Taken while the fixture is constructed, before SetUp clears the state, so TearDown can
    // return to what held before the test.
    CirrantTime::State saved_ = CirrantTime::SaveState();
    StaticStateGuard guard_;
    LogCapture logs_;
};

TEST_F(CirrantTimeTest, ReadingsFollowTheTimeSinceBootNotTheWallClock) {
    At(kBoot, 500);
    CirrantTime::UpdateServerTime(1'700'000'000);
    At(kBoot, 800);
    // 1'700'000'000 plus the 800 - 500 = 300 seconds that passed since the update.
    EXPECT_EQ(CirrantTime::AdjustedServerTime(), 1'700'000'300);
    // Moving the wall clock alone changes nothing during the run.
    clock_->SetUnixSeconds(5);
    EXPECT_EQ(CirrantTime::AdjustedServerTime(), 1'700'000'300);
    // The last server time is the value as it was given; it does not advance with the clock.
    EXPECT_EQ(CirrantTime::LastServerTime(), 1'700'000'000);
}

// The expected reading is last + (new boot - stored boot) + (time since boot - stored relative).
// For the reboot row that is 1'700'000'000 + 10'000 + (100 - 500) = 1'700'009'600; with the clock
// set back it is 1'700'000'000 - 50 + 400 = 1'700'000'350.
TEST_F(CirrantTimeTest, LoadBridgesARebootAndLogsOnlyASmallDifference) {
    struct Case {
        const char* name;
        int64_t bootAfter;
        int64_t sinceBoot;
        int64_t adjusted;
        bool mismatchLogged;
    };
    const Case cases[] = {
        {"reboot 10,000 s later", kBoot + 10'000, 100, 1'700'009'600, false},
        {"same boot", kBoot, 900, 1'700'000'400, true},
        {"clock set back", kBoot - 50, 900, 1'700'000'350, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile({3, 1'700'000'000, 500, kBoot, 0, 1'700'000'000});
        At(c.bootAfter, c.sinceBoot);
        logs_.ClearLines();
        EXPECT_TRUE(CirrantTime::Load());
        EXPECT_EQ(CirrantTime::AdjustedServerTime(), c.adjusted);
        // Loading adopts the boot time measured now in place of the one in the file.
        EXPECT_EQ(CirrantTime::DeviceBootTime(), c.bootAfter);
        // Comparing with the flag also proves the line's absence for the long reboot. A difference
        // of 0 does log it.
        EXPECT_EQ(LoggedInfo("Timestamp Missmatch: Time: Difference: " +
                             std::to_string(c.bootAfter - kBoot) + " | " +
                             std::to_string(c.bootAfter) + " | " + std::to_string(kBoot)),
                  c.mismatchLogged);
        EXPECT_TRUE(LoggedInfo("Timestamp: Diff: " + std::to_string(c.bootAfter - kBoot) +
                               " Last: 1700000000"));
    }
}

// The reading comes to 1'700'000'000 + (600 - 500) = 1'700'000'100, below the stored
// 1'800'000'000. The error is logged, yet Load still reports success. The message is matched
// letter for letter, spelling included.
TEST_F(CirrantTimeTest, AnAdjustedTimeBehindTheStoredOneIsLoggedAsAnError) {
    WriteFile({3, 1'700'000'000, 500, kBoot, 0, 1'800'000'000});
    At(kBoot, 600);
    EXPECT_TRUE(CirrantTime::Load());
    EXPECT_TRUE(logs_.Contains(
        platform::LogLevel::Error,
        "Cirrant: Error: Timestamp Missmatch: Ajusted Time: 1700000100 < 1800000000"));
}

// The update at 100 seconds becomes the new base, so 60 seconds later the reading is
// 1'800'000'060. If the old boot time were still in use, the 10'000 seconds between the boots
// would be added as well.
TEST_F(CirrantTimeTest, AServerTimeAfterARestartReBasesOnTheCurrentBoot) {
    WriteFile({3, 1'700'000'000, 500, kBoot, 0, 0});
    At(kBoot + 10'000, 100);
    CirrantTime::Load();
    CirrantTime::UpdateServerTime(1'800'000'000);
    At(kBoot + 10'000, 160);
    EXPECT_EQ(CirrantTime::AdjustedServerTime(), 1'800'000'060);
    EXPECT_EQ(CirrantTime::DeviceBootTime(), kBoot + 10'000);
}

TEST_F(CirrantTimeTest, AMissingOrBadFileStartsFromTheDeviceClockAndIsRewritten) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;  // empty: no file
        bool backupExpected;
    };
    // The version 2 file has the full 40 bytes, so its version alone rules it out. The short one
    // has the right version but just three of the eight bytes of the next field.
    const Case cases[] = {
        {"no file", {}, false},
        {"version 2", Encode({2, 1'700'000'000, 500, kBoot, 0, 0}), true},
        {"cut short", std::vector<uint8_t>{3, 0, 0, 0, 1, 2, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder. Files and state left by the case before would otherwise
        // decide what this one loads and whether a backup exists.
        platform::FileSystem::DeleteFile(Path());
        platform::FileSystem::DeleteFile(Path() + ".bak");
        CirrantTime::RestoreState({});
        if (!c.file.empty()) {
            platform::FileSystem::CreateDirectory(temp_.Join("data/Cirrant"));
            platform::FileSystem::WriteAllBytes(Path(), c.file);
        }
        At(kBoot, 40);
        EXPECT_FALSE(CirrantTime::Load());
        EXPECT_EQ(CirrantTime::LastServerTime(), kBoot + 40);
        At(kBoot, 70);
        EXPECT_EQ(CirrantTime::AdjustedServerTime(), kBoot + 70);
        // The file holds the values from the moment of loading, at 40 seconds; the later reading
        // at 70 has not touched it.
        EXPECT_EQ(Bytes(Path()), Encode({3, kBoot + 40, 40, kBoot, 0, kBoot + 40}));
        EXPECT_EQ(platform::FileSystem::FileExists(Path() + ".bak"), c.backupExpected);
        // The rejected file survives byte for byte as the backup.
        if (c.backupExpected) {
            EXPECT_EQ(Bytes(Path() + ".bak"), c.file);
        }
    }
}

TEST_F(CirrantTimeTest, TheFileIsVersionThreeThenFiveLittleEndianFields) {
    At(kBoot, 500);
    CirrantTime::UpdateServerTime(1'700'000'000);
    EXPECT_EQ(Bytes(Path()), Encode({3, 1'700'000'000, 500, kBoot, 0, 1'700'000'000}));
    At(kBoot, 520);
    CirrantTime::UpdateServerTime(1'700'000'040);
    // Each successful write leaves the file before it as the backup, so the backup is one update
    // behind.
    EXPECT_EQ(Bytes(Path() + ".bak"), Encode({3, 1'700'000'000, 500, kBoot, 0, 1'700'000'000}));
    EXPECT_EQ(Bytes(Path()), Encode({3, 1'700'000'040, 520, kBoot, 0, 1'700'000'040}));
    // The offset a file carries is written back unchanged.
    WriteFile({3, 1'700'000'000, 500, kBoot, -7, 0});
    CirrantTime::Load();
    CirrantTime::Save();
    // The offset begins after the version and three 8-byte fields, 4 + 24 = 28. As a 32-bit value
    // -7 is 0xFFFFFFF9, and little-endian order puts F9 first.
    EXPECT_EQ(Bytes(Path())[28], 0xF9);
}

TEST_F(CirrantTimeTest, AFailedWriteLeavesTheFileAndItsBackupAsTheyWere) {
    At(kBoot, 500);
    CirrantTime::UpdateServerTime(1'700'000'000);
    const std::vector<uint8_t> before = Bytes(Path());
    // Reports failure and writes nothing, standing in for a disk that refuses the write.
    CirrantTime::SetFileWriter([](const std::string&, std::span<const uint8_t>) { return false; });
    At(kBoot, 600);
    CirrantTime::UpdateServerTime(1'700'000'500);
    EXPECT_EQ(Bytes(Path()), before);
    EXPECT_EQ(Bytes(Path() + ".bak"), before);
    // The state in memory still moved.
    EXPECT_EQ(CirrantTime::AdjustedServerTime(), 1'700'000'500);
}

// Zero means no server time is known: it is stored as given, while the adjusted time, in memory
// and in the file, becomes the device's kBoot + 600.
TEST_F(CirrantTimeTest, ZeroServerTimeFallsBackToTheDeviceClock) {
    At(kBoot, 500);
    CirrantTime::UpdateServerTime(1'700'000'000);
    At(kBoot, 600);
    CirrantTime::UpdateServerTime(0);
    EXPECT_EQ(CirrantTime::LastServerTime(), 0);
    EXPECT_EQ(CirrantTime::AdjustedServerTime(), CirrantTime::UserCurrentUTCUnixTime());
    EXPECT_EQ(CirrantTime::DeviceBootTime(), kBoot);
    EXPECT_EQ(Bytes(Path()), Encode({3, 0, 600, kBoot, 0, kBoot + 600}));
}

// With the first file both differences, 100 - kMin and kBoot - kMin, exceed the range and the sum
// must stop at kMax. With the second, 100 - kMax still fits, but adding it to kMin + 10 falls
// below kMin.
TEST_F(CirrantTimeTest, DamagedValuesSaturateInsteadOfWrapping) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    WriteFile({3, kMax - 10, kMin, kMin, 0, 0});
    At(kBoot, 100);
    CirrantTime::Load();
    EXPECT_EQ(CirrantTime::AdjustedServerTime(), kMax);
    WriteFile({3, kMin + 10, kMax, kBoot, 0, 0});
    CirrantTime::Load();
    EXPECT_EQ(CirrantTime::AdjustedServerTime(), kMin);
    // The date form holds such readings at the calendar's ends.
    EXPECT_EQ(CirrantTime::ServerAdjustedDateTime().Year(), 1);
}

// 86'400 seconds are one day, hence 2 January 1970. Update and reading happen at the same time
// since boot, so no elapsed seconds are added.
TEST_F(CirrantTimeTest, DateFormIsTheEpochPlusTheAdjustedSeconds) {
    At(kBoot, 10);
    CirrantTime::UpdateServerTime(86'400);
    const DateTime date = CirrantTime::ServerAdjustedDateTime();
    EXPECT_EQ(date.Ticks(), DateTime(1970, 1, 2, 0, 0, 0, DateTimeKind::Utc).Ticks());
    EXPECT_EQ(date.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(CirrantTime::Epoch().Ticks(), DateTime::UnixEpochTicks);
}

}  // namespace
}  // namespace town::test
