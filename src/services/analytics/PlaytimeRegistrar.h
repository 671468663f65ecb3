// Counts the seconds a player actively plays at each level and reports each finished level.
#pragma once

#include <cstdint>

#include "foundation/Dictionary.h"

namespace town {

class KXAnalytics;
class PersistedTriggerableAction;

// Active time is the sum of the gaps between check-ins, a gap longer than MAX_GAP counting as
// time away. Main thread only.
class PlaytimeRegistrar {
  public:
    static constexpr const char* LEVEL = "level";
    static constexpr const char* WALLTIME_START = "wts_start";
    static constexpr const char* LAST_CHECKIN = "last";
    static constexpr const char* PLAYTIME_AT_LEVEL = "time_at";
    // The longest gap (inclusive) still counted as play.
    static constexpr uint64_t MAX_GAP = 300;

    PlaytimeRegistrar(int32_t level, uint64_t walltimeStartUtc, uint64_t lastTouchedUtc,
                      uint64_t accruedPlaytimeAtLevelSeconds);

    // "level" is required; the three times default to 0.
    static PlaytimeRegistrar FromDict(const DictPtr& data);
    // Replaces gameState "playtime" with exactly the four keys, in their order.
    static void ApplyToGameState(const DictPtr& gameState, int32_t level,
                                 uint64_t walltimeLevelStartUtc, uint64_t lastTouchedUtc,
                                 uint64_t playtimeAtLevelSeconds);

    // A check-in at nowUtc: the gap since the last one (unsigned, so an earlier time gives a
    // huge gap) counts when at most MAX_GAP; the last check-in becomes nowUtc in every case.
    void UpdatePlaytime(uint64_t nowUtc);
    // Starts counting the level from startUtc.
    void UpdateLevel(int32_t level, uint64_t startUtc);
    // After each recorded action: a level-up or a user-initiated action checks in now; a
    // level-up past the counted level reports each finished level (the first with its real
    // minutes, any further ones with 0 and 0) until the counted level is levelNow.
    void Process(const PersistedTriggerableAction& action, int32_t levelNow,
                 KXAnalytics* analytics);

    int32_t Level() const { return level; }
    uint64_t WalltimeLevelStart() const { return walltimeLevelStart; }
    uint64_t LastPlaytimeCheckin() const { return lastPlaytimeCheckin; }
    uint64_t PlaytimeAtLevel() const { return playtimeAtLevel; }
    void SetLastPlaytimeCheckin(uint64_t t) { lastPlaytimeCheckin = t; }
    void AddPlaytimeAtLevel(uint64_t seconds) { playtimeAtLevel += seconds; }

    // Seconds as whole minutes, halves to the even number.
    static int32_t Minutes(uint64_t seconds);

  private:
    int32_t level;
    uint64_t walltimeLevelStart;
    uint64_t lastPlaytimeCheckin;
    uint64_t playtimeAtLevel;
};

}  // namespace town
