// Stand-in for the help-desk service: installed with its credentials and configuration, it
// answers the unread-message count as a message to the scene object the configuration names.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace town::platform {

// The service calls back by method name with one text argument, posted to the engine (delivered
// at the start of the next frame), as the native side does. Safe from any thread.
class HelpDesk {
  public:
    // The configuration key of the scene object that receives the callbacks.
    static constexpr const char* kCallbackObjectKey = "callbackObjectName";
    // The callbacks' method names: the unread count (as decimal text) and the four
    // conversation events.
    static constexpr const char* kUnreadCountMethod = "OnHelpDeskUnreadCount";
    static constexpr const char* kConversationSessionBeganMethod = "OnConversationSessionBegan";
    static constexpr const char* kConversationSessionEndedMethod = "OnConversationSessionEnded";
    static constexpr const char* kNewConversationStartedMethod = "OnNewConversationStarted";
    static constexpr const char* kConversationEndedMethod = "OnConversationEnded";

    // What the game installed the service with. The credentials are kept, never logged.
    struct Installation {
        std::string apiKey;
        std::string domain;
        std::string appId;
        std::map<std::string, std::string> config;
    };

    // Replaces an earlier installation.
    void Install(std::string apiKey, std::string domain, std::string appId,
                 std::map<std::string, std::string> config);
    bool IsInstalled() const;
    Installation TheInstallation() const;

    // Posts the count to the callback object; nothing before Install or without a callback
    // object.
    void RequestUnreadMessageCount();
    // The unread messages the service holds (0 until set).
    void SetUnreadMessageCount(int32_t count);
    int32_t UnreadCountRequests() const;

  private:
    mutable std::mutex mutex_;
    bool installed_ = false;
    Installation installation_;
    int32_t unreadCount_ = 0;
    int32_t unreadCountRequests_ = 0;
};

}  // namespace town::platform
