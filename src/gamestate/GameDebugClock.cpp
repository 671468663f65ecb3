// The debug menu's time controls of a game: added time and the accelerated clock's fast-forward,
// each refused in production.
#include <limits>
#include <mutex>

#include "foundation/DateTime.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "platform/services/Clock.h"
#include "services/sync/DebugOperation.h"

namespace town {

namespace {

constexpr const char* kDebugAddTime = "debug_add_time";
constexpr const char* kAdjustedDebugTime = "adjusted_debug_time";
constexpr const char* kFastForwardStart = "fast_forward_start_time";

// The saved count of seconds under key; absent and null both count as 0. Any other value that
// is not a whole number fails before anything changes.
uint64_t SavedSeconds(const DictPtr& playtime, const char* key) {
    const Value* saved = playtime->Find(key);
    if (!saved || saved->IsNull()) return 0;
    if (!saved->IsInteger())
        throw InvalidCastException(std::string("\"playtime\" -> \"") + key +
                                   "\" is not a number of seconds.");
    return MVUtils::LoadUlong(playtime, key, 0);
}

// The sum stops at the largest count instead of wrapping to a small one.
uint64_t Plus(uint64_t a, uint64_t b) {
    return b > std::numeric_limits<uint64_t>::max() - a ? std::numeric_limits<uint64_t>::max()
                                                        : a + b;
}

// The fast-forward's start: the saved text, else (absent, or a value that is no date-time
// text, which is logged) the given fallback.
DateTime FastForwardStart(const DictPtr& playtime, const DateTime& fallback) {
    const Value* saved = playtime->Find(kFastForwardStart);
    if (!saved || saved->IsNull()) return fallback;
    DateTime start;
    if (saved->IsString() && DateTime::TryParse(saved->AsString(), start)) return start;
    MVUtils::WarningLog(std::string("Ignoring damaged ") + kFastForwardStart);
    return fallback;
}

}  // namespace

void Game::AddTimeToSimulation(uint64_t seconds) {
    if (DebugOperation::RefusedInProduction()) return;
    std::lock_guard lock(gameStateLock);
    const DictPtr playtime = MVUtils::LoadDict(gameState, PLAYTIME);
    const uint64_t total = Plus(SavedSeconds(playtime, kDebugAddTime), seconds);
    playtime->Set(kDebugAddTime, total);
    MVUtils::AddTimeOffset = total;
    SaveLocally(0, true, false, false);
}

void Game::FastForwardSimulationBegun() {
    if (DebugOperation::RefusedInProduction()) return;
    std::lock_guard lock(gameStateLock);
    const DictPtr playtime = MVUtils::LoadDict(gameState, PLAYTIME);
    // The epoch seed makes the debug clock take the real time as its seed on its next read.
    MVUtils::SetUtcNow(MVUtils::EPOCH);
    const DateTime realNow(platform::Clock::UtcNowTicks(), DateTimeKind::Utc);
    playtime->Set(kFastForwardStart, realNow.ToString());
    SaveLocally(0, true, false, false);
}

void Game::FastForwardSimulationFinished() {
    if (DebugOperation::RefusedInProduction()) return;
    std::lock_guard lock(gameStateLock);
    const DictPtr playtime = MVUtils::LoadDict(gameState, PLAYTIME);
    MVUtils::isFastForwarding = false;
    const DateTime now = MVUtils::UtcNow();
    const DateTime start = FastForwardStart(playtime, now);
    // A start after the clock's reading (a clock set back) gains nothing.
    const int64_t ticks = now.Ticks() - start.Ticks();
    const uint64_t gained = ticks > 0 ? static_cast<uint64_t>(ticks / DateTime::TicksPerSecond) : 0;
    const uint64_t total = Plus(SavedSeconds(playtime, kAdjustedDebugTime), gained);
    playtime->Set(kAdjustedDebugTime, total);
    // The start is only kept while a fast-forward runs, so a second finish adds nothing twice.
    playtime->Remove(kFastForwardStart);
    MVUtils::FastForwardOffset = total;
    SaveLocally(0, true, false, false);
}

}  // namespace town
