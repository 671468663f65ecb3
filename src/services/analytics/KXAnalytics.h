// The game's analytics recorder: one operation per kind of game event, of which only the
// loading-funnel step records anything; it keeps the device and player values it stamps there.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"

namespace town {

class Game;
class LoadingFunnel;
class ResourceManager;

class KXAnalytics {
  public:
    // Takes the device's id and facts, and records the funnel's first step on the scene object
    // "LoadingFunnel" (a funnel of its own when there is no scene).
    KXAnalytics();
    virtual ~KXAnalytics();

    const std::string& PlayerId() const { return playerId; }
    void PlayerId(const std::string& id) { playerId = id; }
    bool IsOffline() const { return isOffline; }
    void IsOffline(bool offline) { isOffline = offline; }
    int32_t StartingJJAmount() const { return jjamount; }
    void StartingJJAmount(int32_t amount) { jjamount = amount; }

    // "DeviceId", "DeviceInfo", "PlayerId", "Offline", "JJAmount", replacing existing entries.
    void AddCommon(const DictPtr& data) const;
    // Queues the step with the common values of this moment.
    void LogLoadingFunnelStep(const std::string& stepName);
    LoadingFunnel& Funnel() const { return *loadingFunnel; }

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

    // A bought object was placed at that cost (premium or soft amount), or an object came back
    // from the inventory, or a town object was moved that many grid cells; record nothing.
    virtual void LogPlacement(const std::string& name, int32_t cost, bool decoration, bool premium,
                              int32_t level, float frameRate) {}
    virtual void LogPlacementFromInventory(const std::string& name, int32_t level) {}
    virtual void LogMoveObject(const std::string& name, float distance, int32_t level,
                               float frameRate) {}

    // --- Reports that record nothing ----------------------------------------------------------
    void LogRequestInAppPurchase(const std::string& product, int32_t level) {}
    void LogCompleteInAppPurchase(const std::string& product, int32_t level) {}
    void LogFailInAppPurchase(const std::string& product, int32_t level) {}
    void LogCancelInAppPurchase(const std::string& product, int32_t level) {}
    void LogRushTask(const std::string& name, int32_t cost, bool canAfford) {}
    void LogRushFullness(const std::string& name, int32_t cost, bool canAfford) {}
    void LogRushCraft(const std::string& name, int32_t cost, bool canAfford) {}
    void LogRushRestock(const std::string& name, int32_t cost, bool canAfford) {}
    void LogQuestStart(const std::string& tag, const std::string& name, int32_t id, int32_t level) {
    }
    void LogQuestComplete(const std::string& tag, const std::string& name, int32_t id,
                          int32_t level) {}
    void LogQuestCompleteJJAMT(const std::string& tag, const std::string& name, int32_t id,
                               int32_t level, int32_t amount) {}
    void LogQuestCompleteGoldAMT(const std::string& tag, const std::string& name, int32_t id,
                                 int32_t level, int32_t amount) {}
    void LogQuestCompleteCirrant(const std::string& tag) {}
    void LogAutoQuestStarted(const std::string& tag) {}
    void LogAutoQuestCompleted(const std::string& tag) {}
    void LogSinkResources(const std::string& resource, int32_t amount, int32_t level) {}
    void LogResourceDrop(const std::string& resource, int32_t amount, int32_t level) {}
    void LogBuildingDrop(const std::string& building, int32_t amount, int32_t level) {}
    void LogTaskStarted(int32_t did) {}
    void LogTaskCompleted(int32_t did, int32_t level) {}
    void LogCostumeUnlocked(int32_t did) {}
    void LogCostumeChanged(int32_t did) {}
    void LogDailyReward(int32_t day) {}
    void LogCharacterFeed(int32_t characterDid, int32_t foodDid) {}
    void LogCollectVendedReward(int32_t did, int32_t level) {}
    void LogPurchaseEventReward(const std::string& name, int32_t cost, int32_t level) {}
    void LogClearDebris(const std::string& name, int32_t cost, int32_t level) {}
    void LogSell(const std::string& name, int32_t price, bool decoration, int32_t level) {}
    void LogCrafting(const std::string& name, int32_t cost, int32_t level) {}
    void LogPremiumCrafting(const std::string& name, int32_t cost, int32_t level) {}
    void LogPremiumVending(const std::string& name, int32_t cost, bool canAfford, int32_t level) {}
    void LogRecipeDrop(const std::string& name, int32_t level) {}
    void LogExpansion(int32_t expansionId, int32_t cost, int32_t level) {}
    void LogPurchaseProductionSlot(const std::string& building, int32_t slotId, int32_t cost,
                                   bool canAfford, int32_t level) {}
    void LogInsufficientDialog(const std::string& purchase, int32_t cost, int32_t level) {}
    void LogStartedPlaying(int32_t level) {}
    void LogEligiblePromoEvent(int32_t level, const std::string& eventName) {}
    void LogAchievement(const std::string& name, int32_t level) {}
    void LogLevelGold(int32_t amount, int32_t newLevel) {}
    void LogLevelJJ(int32_t amount, int32_t newLevel) {}
    void LogLevelPositions(int32_t newLevel) {}
    void LogTask(const std::string& task, const std::string& source, const std::string& target,
                 const std::string& targetType, int32_t coins, int32_t level) {}
    void LogOpenSettings(int32_t level) {}
    void LogPlayerInfo(int32_t startingPremium, bool offline, bool firstSession, int32_t level) {}
    void LogRush(const std::string& logName, int32_t eventId, int32_t subEventId, int32_t cost) {}
    // One bucket of the frame-time histogram; records nothing.
    virtual void LogFrameRenderRates(const std::string& bucket, int32_t frames) {}
    void LogCirrantIAPPurchaseComplete(const std::string& product) {}
    void InitGameValues(Game& game) {}

  private:
    std::string deviceId;
    std::string deviceInfo;
    std::string playerId;
    bool isOffline = false;
    int32_t jjamount = 0;
    std::shared_ptr<LoadingFunnel> loadingFunnel;
};

}  // namespace town
