// Stand-in for the ad and engagement service: start-up settings, milestones, content readiness
// per scope (scripted), content shown, and the reward and virtual-goods purchase events.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace town::platform {

// Every operation is recorded; nothing is fetched. Events are raised by a test or a script
// (FireReward, FireVirtualGoodsPurchase) on the caller's thread, to the handlers subscribed when
// the raise began, in the order they subscribed.
class AdService {
  public:
    enum class LogLevel { None, Error, Info, Debug };

    // A reward the service granted for content the player saw.
    struct Reward {
        std::string productIdentifier;
        int32_t quantity = 0;
        std::string signatureData;
    };
    // A virtual-goods promotion the player tapped.
    struct Purchase {
        std::string productIdentifier;
        int32_t quantity = 0;
    };
    using RewardHandler = std::function<void(const Reward&)>;
    using PurchaseHandler = std::function<void(const Purchase&)>;
    // Names one subscription; 0 is none.
    using Subscription = uint64_t;

    static void Init();
    static void SetOptOutStatus(bool optOut);
    static void SetLogLevel(LogLevel level);
    static void RecordMilestone(std::string_view placement);
    // Whether content is ready for the scope; none is until a test makes it so.
    static bool IsContentReady(std::string_view scope);
    // Shows the scope's content: recorded, and when it is ready the panel naming the scope
    // comes up until tapped.
    static void ShowContent(std::string_view scope);

    static Subscription SubscribeReward(RewardHandler handler);
    static Subscription SubscribeVirtualGoodsPurchase(PurchaseHandler handler);
    // Either kind; nothing for 0 or a subscription already gone.
    static void Unsubscribe(Subscription subscription);

    // --- For tests and scripts ---------------------------------------------------------------
    static void SetContentReady(std::string_view scope, bool ready);
    static void FireReward(const Reward& reward);
    static void FireVirtualGoodsPurchase(const Purchase& purchase);
    // The placements recorded so far, oldest first.
    static std::vector<std::string> Milestones();
    // The scopes whose content was shown, oldest first.
    static std::vector<std::string> Shown();
    static bool Initialized();
    static bool OptedOut();
    static LogLevel CurrentLogLevel();
    static size_t RewardSubscribers();
    static size_t PurchaseSubscribers();
    // The scope whose panel is up; empty when none.
    static std::string PanelScope();
    static void DismissPanel();
    // Forgets calls, readiness and settings; subscriptions stay with their subscribers.
    static void Reset();
};

}  // namespace town::platform
