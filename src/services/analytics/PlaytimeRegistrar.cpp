#include "services/analytics/PlaytimeRegistrar.h"

#include <cmath>

#include "foundation/MVUtils.h"
#include "gamestate/actions/LevelUpAction.h"
#include "services/analytics/KXAnalytics.h"

namespace town {

PlaytimeRegistrar::PlaytimeRegistrar(int32_t level, uint64_t walltimeStartUtc,
                                     uint64_t lastTouchedUtc,
                                     uint64_t accruedPlaytimeAtLevelSeconds)
    : level(level),
      walltimeLevelStart(walltimeStartUtc),
      lastPlaytimeCheckin(lastTouchedUtc),
      playtimeAtLevel(accruedPlaytimeAtLevelSeconds) {}

PlaytimeRegistrar PlaytimeRegistrar::FromDict(const DictPtr& data) {
    return PlaytimeRegistrar(MVUtils::LoadInt(data, LEVEL),
                             MVUtils::TryLoadUlong(data, WALLTIME_START, 0).value_or(0),
                             MVUtils::TryLoadUlong(data, LAST_CHECKIN, 0).value_or(0),
                             MVUtils::TryLoadUlong(data, PLAYTIME_AT_LEVEL, 0).value_or(0));
}

void PlaytimeRegistrar::ApplyToGameState(const DictPtr& gameState, int32_t level,
                                         uint64_t walltimeLevelStartUtc, uint64_t lastTouchedUtc,
                                         uint64_t playtimeAtLevelSeconds) {
    DictPtr entry = Dictionary::Create();
    entry->Set(LEVEL, level);
    entry->Set(WALLTIME_START, walltimeLevelStartUtc);
    entry->Set(LAST_CHECKIN, lastTouchedUtc);
    entry->Set(PLAYTIME_AT_LEVEL, playtimeAtLevelSeconds);
    gameState->Set("playtime", entry);
}

void PlaytimeRegistrar::UpdatePlaytime(uint64_t nowUtc) {
    const uint64_t gap = nowUtc - lastPlaytimeCheckin;
    if (gap <= MAX_GAP) playtimeAtLevel += gap;
    lastPlaytimeCheckin = nowUtc;
}

void PlaytimeRegistrar::UpdateLevel(int32_t level, uint64_t startUtc) {
    this->level = level;
    walltimeLevelStart = startUtc;
    playtimeAtLevel = 0;
}

int32_t PlaytimeRegistrar::Minutes(uint64_t seconds) {
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(seconds) / 60.0));
}

void PlaytimeRegistrar::Process(const PersistedTriggerableAction& action, int32_t levelNow,
                                KXAnalytics* analytics) {
    const uint64_t now = MVUtils::EpochTime();
    const bool levelUp = dynamic_cast<const LevelUpAction*>(&action) != nullptr;
    if (levelUp || action.IsUserInitiated()) UpdatePlaytime(now);
    if (!levelUp) return;
    while (level < levelNow) {
        if (analytics) {
            analytics->LogLevelPlaytime(level, Minutes(now - walltimeLevelStart),
                                        Minutes(playtimeAtLevel));
        }
        playtimeAtLevel = 0;
        walltimeLevelStart = now;
        ++level;
    }
}

}  // namespace town
