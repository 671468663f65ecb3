/*
 * Keeps a server clock running between replies and across restarts of the device. UpdateServerTime
 * pairs a server reading with the time since boot at that moment, and AdjustedServerTime adds what
 * has elapsed since. Save writes this state after each update, and Load restores it and measures
 * how far the boot time has moved. The state is static and shared by the process, so Load has to
 * run before readings can build on a saved server time.
 */
#include "backend/accounts/CirrantTime.h"

#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantServerTimeModule.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "foundation/ResourceUtils.h"
#include "foundation/mtools/LittleEndian.h"
#include "foundation/mtools/MBinaryReader.h"
#include "platform/services/Clock.h"
#include "platform/services/FileSystem.h"

namespace town {

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Holds the result at the type's end instead of overflowing. Addition overflows only when both
// operands have the same sign, so the sign of b tells which end was passed.
int64_t Add(int64_t a, int64_t b) {
    int64_t out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? kMax : kMin;
}

// Subtracting a negative b can only overflow upwards, hence the reversed test: Sub(0, kMin) gives
// kMax.
int64_t Sub(int64_t a, int64_t b) {
    int64_t out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return b < 0 ? kMax : kMin;
}

CirrantTime::FileWriter& Writer() {
    static CirrantTime::FileWriter writer;
    return writer;
}

template <class T>
void Put(std::vector<uint8_t>& out, T value) {
    uint8_t bytes[sizeof(T)];
    LittleEndian::Encode(value, bytes);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// Without a server time, marked by 0, the device clock answers. Otherwise, with server time 1000
// taken 50 after boot, a reading 80 after the same boot gives 1000 + 80 + 0 - 50 = 1030. If the
// device restarted with its boot time moved from 5000 to 5600, a reading 10 after the new boot
// gives 1000 + 10 + 600 - 50 = 1560.
int64_t CirrantTime::AdjustedServerTime() {
    if (sCirrant_LastServerTime == 0) return UserCurrentUTCUnixTime();
    return Sub(Add(Add(sCirrant_LastServerTime, CirrantPlatform::SystemTimeSinceBootTime()),
                   sDevice_SystemTimeDiff),
               sRelative_LastServerUpdateTime);
}

int64_t CirrantTime::UserCurrentUTCUnixTime() { return platform::Clock::UnixSeconds(); }

int64_t CirrantTime::CurrentDeviceTimeSinceBoot() {
    return CirrantPlatform::SystemTimeSinceBootTime();
}

int64_t CirrantTime::DeviceBootTime() {
    return Add(sDevice_SystemBootTime, sDevice_SystemTimeDiff);
}

DateTime CirrantTime::Epoch() { return DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc); }

DateTime CirrantTime::ServerAdjustedDateTime() {
    // Readings outside the calendar's range are held at its ends.
    constexpr int64_t kLowest = -DateTime::UnixEpochTicks / DateTime::TicksPerSecond;
    constexpr int64_t kHighest =
        (DateTime::MaxTicks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
    int64_t seconds = AdjustedServerTime();
    // Limiting the seconds before the multiplication also keeps the tick count from overflowing.
    if (seconds < kLowest) seconds = kLowest;
    if (seconds > kHighest) seconds = kHighest;
    return DateTime(DateTime::UnixEpochTicks + seconds * DateTime::TicksPerSecond,
                    DateTimeKind::Utc);
}

// A new reading is relative to the current boot, so a difference left from an earlier boot must be
// cleared first. With l = 2000 and a difference of 600 kept, the clock would show 2600 at once. A
// value of 0 skips this and returns the clock to device time.
void CirrantTime::UpdateServerTime(int64_t l) {
    if (l > 0 && (sDevice_SystemTimeDiff != 0 || sDevice_SystemBootTime == 0)) {
        sDevice_SystemBootTime = CirrantPlatform::SystemBootTime();
        sDevice_SystemTimeDiff = 0;
    }
    sRelative_LastServerUpdateTime = CirrantPlatform::SystemTimeSinceBootTime();
    sCirrant_LastServerTime = l;
    Save();
}

std::optional<std::string> CirrantTime::FilePath() {
    return ResourceUtils::GetWritePath(kFileName, kFolder, 0);
}

void CirrantTime::Save() {
    try {
        const std::optional<std::string> path = FilePath();
        if (!path) return;
        std::vector<uint8_t> bytes;
        bytes.reserve(36);
        // The order and widths here are the file format and must match the reads in Load; a change
        // to either needs both.
        Put(bytes, kFormatVersion);
        Put(bytes, sCirrant_LastServerTime);
        Put(bytes, sRelative_LastServerUpdateTime);
        Put(bytes, sDevice_SystemBootTime);
        Put(bytes, mUTCOffset);
        // Stored so that Load can notice a clock that has gone backwards.
        Put(bytes, AdjustedServerTime());

        const auto slash = path->find_last_of('/');
        if (slash != std::string::npos)
            platform::FileSystem::CreateDirectory(path->substr(0, slash));
        // The backup is a copy, so the current file stays in place until the new one is whole.
        if (auto current = platform::FileSystem::ReadAllBytes(*path))
            platform::FileSystem::WriteFileAtomic(*path + "." + kBackupExtension, *current);
        if (Writer())
            Writer()(*path, bytes);
        else
            platform::FileSystem::WriteFileAtomic(*path, bytes);
    } catch (...) {
        // A failed write leaves the state in memory and the old file in place.
    }
}

void CirrantTime::SetDefaults() { UpdateServerTime(UserCurrentUTCUnixTime()); }

// Returns true only when a file of the current version was read. Otherwise the device clock
// becomes the starting server time and is saved at once, replacing the file.
bool CirrantTime::Load() {
    bool loaded = false;
    try {
        const std::optional<std::string> path = FilePath();
        auto reader = path ? std::make_unique<MBinaryReader>() : nullptr;
        if (!reader || !reader->Open(*path) || !reader->IsOpen() ||
            reader->ReadInt() != kFormatVersion) {
            SetDefaults();
        } else {
            sDevice_SystemTimeDiff = 0;
            // The values are read into locals first, so a read that throws leaves no mix of old
            // and new fields.
            const int64_t last = reader->ReadLong();
            const int64_t relative = reader->ReadLong();
            int64_t storedBoot = reader->ReadLong();
            const int32_t offset = reader->ReadInt();
            const int64_t storedAdjusted = reader->ReadLong();
            sCirrant_LastServerTime = last;
            sRelative_LastServerUpdateTime = relative;
            sDevice_SystemBootTime = storedBoot;
            mUTCOffset = offset;

            const int64_t currentBoot = CirrantPlatform::SystemBootTime();
            // An unset boot time gives a difference of 0, while the stored field stays 0 so that
            // the next positive server time fills it in.
            if (storedBoot == 0) storedBoot = currentBoot;
            sDevice_SystemTimeDiff = Sub(currentBoot, storedBoot);
            // This check and the next one only log; the loaded state is kept and Load still
            // returns true.
            if (sDevice_SystemTimeDiff < cTimeVariance) {
                CirrantDebug::Log("Timestamp Missmatch: Time: Difference: " +
                                      std::to_string(sDevice_SystemTimeDiff) + " | " +
                                      std::to_string(currentBoot) + " | " +
                                      std::to_string(storedBoot),
                                  CirrantDebug::LogType::Log);
            }
            const int64_t adjusted = AdjustedServerTime();
            if (adjusted < storedAdjusted) {
                CirrantDebug::Log("Timestamp Missmatch: Ajusted Time: " + std::to_string(adjusted) +
                                      " < " + std::to_string(storedAdjusted),
                                  CirrantDebug::LogType::Error);
            }
            reader->Close();
            loaded = true;
        }
    } catch (...) {
        SetDefaults();
        loaded = false;
    }
    CirrantDebug::Log("Timestamp: Diff: " + std::to_string(sDevice_SystemTimeDiff) +
                          " Last: " + std::to_string(sCirrant_LastServerTime) +
                          " Device Boot: " + std::to_string(DeviceBootTime()) +
                          " Current Since: " + std::to_string(CurrentDeviceTimeSinceBoot()) +
                          " Adjusted: " + std::to_string(AdjustedServerTime()) +
                          " Loaded: " + TrueFalse(loaded),
                      CirrantDebug::LogType::Log);
    return loaded;
}

void CirrantTime::Register() {
    CirrantInternal::instance()->RegisterModule(std::make_shared<CirrantServerTimeModule>());
}

// The values follow the member order of State, and RestoreState must cover the same fields.
// Neither touches the file.
CirrantTime::State CirrantTime::SaveState() {
    return {sCirrant_LastServerTime, sRelative_LastServerUpdateTime, sDevice_SystemBootTime,
            sDevice_SystemTimeDiff, mUTCOffset};
}

void CirrantTime::RestoreState(const State& state) {
    sCirrant_LastServerTime = state.lastServerTime;
    sRelative_LastServerUpdateTime = state.relativeLastServerUpdateTime;
    sDevice_SystemBootTime = state.deviceSystemBootTime;
    sDevice_SystemTimeDiff = state.deviceSystemTimeDiff;
    mUTCOffset = state.utcOffset;
}

// An empty writer brings back the atomic write in Save.
void CirrantTime::SetFileWriter(FileWriter writer) { Writer() = std::move(writer); }

}  // namespace town
