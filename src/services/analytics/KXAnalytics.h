// The game's analytics recorder; the resource economy calls record nothing.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace town {

class Game;
class ResourceManager;

class KXAnalytics {
  public:
    virtual ~KXAnalytics() = default;

    // A tagged resource was spent; records nothing.
    virtual void LogResourceEconomySink(const std::string& nameOfResource, int32_t amountOfResource,
                                        int32_t playerLevel);
    // A tagged resource was earned; records nothing.
    virtual void LogResourceEconomySource(const std::string& nameOfResource,
                                          int32_t amountOfResource, int32_t playerLevelBeforeEvent,
                                          int32_t playerLevelPostEvent,
                                          ResourceManager& resourceMgr);
    // A reward put a building into the inventory; records nothing.
    virtual void LogBuildingAddToInventory(const std::string& blueprintName, int32_t playerLevel);
    // A reward dropped a movie, named "movie_" and its four-digit did; records nothing.
    virtual void LogMovieDrop(const std::string& movieName, int32_t playerLevel);
    // A movie was played for that many seconds; records nothing.
    virtual void LogPlayMovie(const std::string& movie, uint64_t secondsPlayed,
                              int32_t playerLevel);
    // A dialog button was pressed that many milliseconds after the dialog's buttons were
    // wired; records nothing.
    virtual void LogDialog(const std::string& dialogName, const std::string& buttonName,
                           double elapsedTimeInMilliseconds, int32_t playerLevel);
    // A building's construction or rent was rushed (or offered) at that premium amount; records
    // nothing.
    virtual void LogRushBuild(const std::string& blueprintName, int32_t premiumAmount,
                              bool canAfford);
    virtual void LogRushRent(const std::string& blueprintName, int32_t premiumAmount,
                             bool canAfford);
    // A debris clearing rush was offered; records nothing.
    virtual void LogRushClear(const std::string& blueprintName, int32_t premiumAmount,
                              bool canAfford);
    // A crafted good was collected from a building of that did; records nothing.
    virtual void LogCollectCraftedGood(int32_t did, int32_t playerLevel);
    // A treasure chest of that did was claimed; records nothing.
    virtual void LogChestPickup(int32_t did);
    // Rent was collected from a building of that did; records nothing.
    virtual void LogCollectRentReward(int32_t did, int32_t playerLevel);
    // A level was finished after that many wall-clock and active minutes; records nothing.
    virtual void LogLevelPlaytime(int32_t level, int32_t walltimeMinutes, int32_t playtimeMinutes);
    // The game's values for the recorder's session data; records nothing.
    virtual void UpdateGameValues(Game& game) { (void)game; }
    // The app came back from the background; records nothing.
    virtual void LogSessionBegin() {}
    // A visit to a friend's town began; records nothing.
    virtual void LogVisitPark() {}
    // A community-event gift was bought at that cost; records nothing.
    virtual void LogPurchaseEventReward(const std::string& itemName,
                                        const std::map<int32_t, int32_t>& cost,
                                        int32_t playerLevel) {
        (void)itemName;
        (void)cost;
        (void)playerLevel;
    }
    // A premium spend was declined at that price, or confirmed (able to pay or not); record
    // nothing.
    virtual void LogPlayerRejectHardSpend(int32_t premiumAmount, int32_t playerLevel) {
        (void)premiumAmount;
        (void)playerLevel;
    }
    virtual void LogPlayerConfirmHardSpend(int32_t premiumAmount, bool canAfford,
                                           int32_t playerLevel) {
        (void)premiumAmount;
        (void)canAfford;
        (void)playerLevel;
    }

    // The signed-in player's id, set by the session.
    std::string PlayerId;
};

}  // namespace town
