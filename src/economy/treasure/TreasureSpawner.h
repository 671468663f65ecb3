// One source of buried treasure: keeps up to a number of its chests in the town, one a random
// delay, timed by a one-shot timer whose tick only posts to the session's mailbox.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/services/Random.h"
#include "platform/services/Timer.h"

namespace town {

class Game;
class Session;

// Main thread only, but for the timer's tick. A friend-town spawner (isWendleSpawner) saves
// nothing: the chests a visitor may collect are limited per period by the counters of the
// player's backend profile.
class TreasureSpawner : public std::enable_shared_from_this<TreasureSpawner> {
  public:
    // The longest timer interval, in milliseconds.
    static constexpr double MAX_INTERVAL_MS = 2147483647.0;

    TreasureSpawner(std::vector<int32_t> didsToSpawn, std::string persistName,
                    std::string featureLockName, int32_t spawnLimit, int32_t minTime,
                    int32_t maxTime, bool isWendleSpawner, Session* session);
    TreasureSpawner(const TreasureSpawner&) = delete;
    TreasureSpawner& operator=(const TreasureSpawner&) = delete;

    // Below the limit with the feature unlocked: a due time posts the catch-up number of
    // chests, no time draws one (recording "tt"), and a future time arms the timer for it.
    void Start();
    // No time scheduled, timer off.
    void Stop();
    // Stop, then Start from the given next time (none: a new delay is drawn).
    void Reset(std::optional<uint64_t> time);
    // A chest was placed: Stop, recount, and Start again while below the limit.
    void MarkComplete();
    // A chest is being claimed while still in the world: it no longer counts, and Start.
    void MarkCollected();
    // count := this spawner's chests in the world.
    void RecalculateCount();
    // One chest "buried" at a generated location, recorded as "ts"; false when full.
    bool PlaceTreasure();
    // A point on the edge of the bought land (the last candidate after 10 misses).
    platform::Vector2 GenerateLocation();
    // A locked feature found unlocked starts the spawner.
    void UpdateFeatureLock();
    // The timer's work, on its worker thread: posts the tick count under the spawn message.
    static void TimerTick(TreasureSpawner& spawner);

    const std::string& SpawnMessage() const { return spawnMessage; }
    const std::string& PersistName() const { return persistName; }
    const std::optional<uint64_t>& TimeToTreasure() const { return nextTreasureTime; }
    bool IsWendleSpawner() const { return isWendleSpawner; }
    int32_t SpawnLimit() const { return spawnLimit; }
    int32_t MaxTime() const { return maxTime; }
    int32_t MinTime() const { return minTime; }
    int32_t Count() const { return count; }
    const std::vector<int32_t>& DidsToSpawn() const { return didsToSpawn; }
    const std::string& FeatureLockName() const { return featureLockName; }
    bool FeatureUnlocked() const { return featureUnlocked; }
    // Whether the timer waits, and for how many milliseconds.
    bool TimerArmed() const { return timer->Enabled(); }
    double TimerInterval() const { return timer->Interval(); }

  private:
    // Start with count as it stands (MarkCollected has taken the claimed chest off it).
    void StartCounted();
    void ArmTimer(uint64_t now);
    // The friend town's interval in milliseconds; a period that ended (or none) begins anew.
    double FriendTownInterval() const;
    Game* TheGame() const;
    bool CheckFeature() const;

    int32_t spawnLimit;
    int32_t count = 0;
    std::vector<int32_t> didsToSpawn;
    std::string spawnMessage;
    std::string featureLockName;
    std::string persistName;
    int32_t minTime;
    int32_t maxTime;
    Session* session;
    bool isWendleSpawner;
    int32_t tickSpawnCount;
    std::unique_ptr<platform::Timer> timer;
    std::optional<uint64_t> nextTreasureTime;
    bool featureUnlocked = true;

    // The generator every spawner draws from, made by the first spawner.
    static inline std::unique_ptr<platform::Random> rand;
};

}  // namespace town
