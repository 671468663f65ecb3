// The session's ad and engagement placements: tells the ad service which placement was reached,
// turns the rewards its content grants into game rewards and starts the purchases its
// virtual-goods promotions ask for.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/services/AdService.h"
#include "services/store/RmtStore.h"

namespace town {

class Session;

class PlayHavenController {
  public:
    // clang-format off
    static constexpr const char* FIRST_TIME_APP_START_PLACEMENT = "first_time_app_start";
    static constexpr const char* APP_START_PLACEMENT = "app_start";
    static constexpr const char* APP_RESUME_PLACEMENT = "app_resume";
    static constexpr const char* LOADING_SCREEN_END_PLACEMENT = "loading_screen_end";
    static constexpr const char* SHOP_OPEN_PLACEMENT = "shop_open";
    // Followed by the new level as decimal text.
    static constexpr const char* LEVEL_PLACEMENT = "level_";
    static constexpr const char* LOW_BALANCE_COINS_PLACEMENT = "low_balance_coins";
    static constexpr const char* LOW_BALANCE_JJ_PLACEMENT = "low_balance_glimmer_drop";
    static constexpr int32_t LOW_BALANCE_COINS_THRESHOLD = 100;
    static constexpr int32_t LOW_BALANCE_JJ_THRESHOLD = 20;
    static constexpr const char* PAYMIUM_END_TUTORIAL_PAYMIUM_ITEM_IN_INVENTORY = "end_tutorial_paymium_item_in_inventory";
    static inline std::optional<int32_t> PAYMIUM_ITEM_DID = 9010;
    static constexpr const char* LOADING_SCREEN_END_EXISTING_PLAYER_WITH_SHIP_PLACEMENT = "loading_screen_end_existingplayer_with_ship";
    static constexpr const char* LOADING_SCREEN_END_EXISTING_PLAYER_NO_SHIP_PLACEMENT = "loading_screen_end_existingplayer_no_ship";
    static inline std::optional<int32_t> SHIP_DID = 9011;
    static constexpr const char* MORE_KESTO_PLACEMENT = "more_kesto_click";
    static constexpr const char* DASHBOARD_RESOURCE_GOLD = "_gold";
    static constexpr const char* DASHBOARD_RESOURCE_JELLY = "_jelly";
    static constexpr const char* DASHBOARD_RESOURCE_XP = "_xp";
    static constexpr const char* DASHBOARD_BUILDING_PREFIX = "_building_";
    static constexpr const char* DASHBOARD_RECIPE_PREFIX = "_recipe_";
    static constexpr const char* DASHBOARD_MOVIE_PREFIX = "_movie_";
    // clang-format on

    enum class PurchaseResolution { BUY = 0, CANCEL = 1, ERROR = 2 };
    static const char* NameOf(PurchaseResolution resolution);

    // Builds namesToResource from the resource ids.
    PlayHavenController();
    ~PlayHavenController();
    PlayHavenController(const PlayHavenController&) = delete;
    PlayHavenController& operator=(const PlayHavenController&) = delete;

    // Keeps the session and subscribes to the game's store and the ad service. Called at every
    // game load: the subscriptions of an earlier call are given up first, so a reward is
    // granted once however many loads there were.
    void Initialize(Session* session);
    // Logs the request, records the placement as a milestone with the ad service and makes it
    // the content listener's pending scope (a newer request replaces one not yet shown).
    void RequestContent(const std::string& placement);

    // Grants the reward through a reward definition, within the buildings' instance limits,
    // and records it as a received reward ("rra"); nothing without a session or game.
    void OnRewardGiven(const platform::AdService::Reward& reward);
    // Starts the real-money purchase of the promotion's product.
    void OnVirtualGoodsPromotionClicked(const platform::AdService::Purchase& purchase);
    void OnPurchaseReceiptReceived(RmtStore& sender, const RmtStore::StoreEventArgs& args);
    void OnPurchaseError(RmtStore& sender, const RmtStore::StoreEventArgs& args);
    // The purchase-tracking hook: only logs.
    void PurchaseItem(const std::string& productId, int32_t quantity, const std::string& currency,
                      double price, const std::string& receipt, PurchaseResolution resolution,
                      const std::string& transactionId);

    // Reward name -> resource id as decimal text.
    std::map<std::string, std::string> namesToResource;
    // Not owned; null until Initialize.
    Session* session = nullptr;

  private:
    // Gives up the store and ad service subscriptions of the last Initialize.
    void Unsubscribe();

    std::weak_ptr<RmtStore> store_;
    RmtStore::StoreEventHandler purchaseError_;
    RmtStore::StoreEventHandler purchaseReceipt_;
    platform::AdService::Subscription rewardSubscription_ = 0;
    platform::AdService::Subscription purchaseSubscription_ = 0;
};

}  // namespace town
