// Stand-in for the help-desk service: installed with its credentials and configuration, it
// answers the unread-message count as a message to the scene object the configuration names and
// records the logins and the FAQ and conversation screens asked for.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace town::platform {

// The service calls back by method name with one text argument, posted to the engine (delivered
// at the start of the next frame), as the native side does. Safe from any thread.
class HelpDesk {
  public:
    // The configuration key of the scene object that receives the callbacks.
    static constexpr const char* kCallbackObjectKey = "callbackObjectName";
    // The callbacks' method names: the unread count (as decimal text) and the four
    // conversation events.
    static constexpr const char* kUnreadCountMethod = "didReceiveUnreadMessagesCount";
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

    // The options of a FAQ or conversation screen: the service's switches by name ("yes", "no",
    // "never") and the custom issue fields, key to (type code, value).
    struct Options {
        std::map<std::string, std::string> flags;
        std::map<std::string, std::pair<std::string, std::string>> customIssueFields;
        bool operator==(const Options&) const = default;
    };
    // One call the game made, in order: "login" (identifier, name, e-mail), "faq" or
    // "conversation" (their options).
    struct Call {
        std::string kind;
        std::string identifier;
        std::string name;
        std::string email;
        Options options;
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
    // The count as the service reports it, which need not be a number.
    void SetUnreadMessageAnswer(std::string answer);
    int32_t UnreadCountRequests() const;

    // The player the conversations are filed under.
    void Login(std::string identifier, std::string name, std::string email);
    // The service's own screens: its questions, and a support conversation.
    void ShowFAQs(Options options);
    void ShowConversation(Options options);
    std::vector<Call> Calls() const;

  private:
    mutable std::mutex mutex_;
    bool installed_ = false;
    Installation installation_;
    std::string unreadAnswer_ = "0";
    int32_t unreadCountRequests_ = 0;
    std::vector<Call> calls_;
};

}  // namespace town::platform
