// The one scene object the engine drives the game through: it owns the current session, starts
// the process-wide services once, forwards the engine's callbacks and the native side's messages,
// and replaces the session when the platform sign-in answers.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "services/sync/KXSettings.h"

namespace town {

namespace platform {
class AmazonGameServices;
class HelpDesk;
class PlayGamesSignIn;
}  // namespace platform

class Session;

// A component on the scene object named kObjectName. Everything runs on the main thread; the
// driver catches nothing, so an error of the session goes back to the engine.
class SessionDriver : public platform::Component {
  public:
    static constexpr const char* kObjectName = "SessionDriver";
    // The object that carries the sign-in plug-in's event listener.
    static constexpr const char* kSignInListenerName = "googleServiceListener";
    // The sign-in failure that leaves everything as it is: the plug-in is still trying.
    static constexpr const char* kUnknownSignInError = "Unknown error";

    // Sets Instance.
    SessionDriver();
    ~SessionDriver() override;

    // The driver, from its construction on.
    static inline SessionDriver* Instance = nullptr;
    // The running session, for code that has none at hand; null before start-up and in tools
    // without one. Always the driver's session after each replacement.
    static inline Session* session_ref = nullptr;

    // Null until start-up.
    std::unique_ptr<Session> session;
    // Unread help-desk messages, as the service last reported them.
    int32_t helpDeskUnreadCount = 0;
    // The state each session the driver makes starts in.
    std::string firstState = "Sunset";
    // Handed to every session the driver makes, and called for its first state right after it
    // is made.
    std::function<void(const std::string& registryName)> onStateEntered;

    // The ad and engagement service's credentials per platform; no operation here uses them.
    const KXSettings::AdCredentials androidAdCredentials = KXSettings::AndroidAdCredentials();
    const KXSettings::AdCredentials iosAdCredentials = KXSettings::IOSAdCredentials();
    const KXSettings::AdCredentials amazonAdCredentials = KXSettings::AmazonAdCredentials();

    // The platform services the driver signs in and reports through; replaced before start-up
    // by the host or tests.
    std::shared_ptr<platform::AmazonGameServices> amazonGameServices;
    std::shared_ptr<platform::PlayGamesSignIn> playGames;
    std::shared_ptr<platform::HelpDesk> helpDesk;

    // Engine callbacks. Start runs the start-up sequence once, before the first frame.
    void Start() override;
    // The frame: the session's state changes, then its update; nothing without a session.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool bFocus) override;
    void OnApplicationQuit() override;
    // The native side's and the help desk's messages by method name, each with a text.
    bool ReceiveMessage(std::string_view method, const std::any& argument) override;

    void OnMemoryWarning(const std::string& msg);
    void onExternalMessage(const std::string& msg);
    // The help desk's unread count as decimal text; text that is no 32-bit number counts 0.
    void didReceiveUnreadMessagesCount(const std::string& count);
    void OnConversationSessionBegan(const std::string& msg);
    void OnConversationSessionEnded(const std::string& msg);
    void OnNewConversationStarted(const std::string& msg);
    void OnConversationEnded(const std::string& msg);

    // The platform sign-in: on an Amazon device through its game services, else through the
    // sign-in plug-in, which is failed at once so that the session is rebuilt without waiting.
    void LoginAndroid();
    void ServiceReadyHandler();
    void ServiceNotReadyHandler(const std::string& error);
    void PlayerAliasReceived(const std::string& playerId, const std::string& alias);
    void PlayerAliasFailed(const std::string& errorMessage);
    void authenticationSucceededEvent(const std::string& param);
    void authenticationFailedEvent(const std::string& error);

  private:
    // A new session of version 1 in firstState, told of onStateEntered, stored and registered
    // with the back button. The one it replaces stops its background work first; its screens
    // stay.
    void RebuildSession();
    void UnsubscribeServiceHandlers();
    void UnsubscribeProfileHandlers();
    void UnsubscribeSignInHandlers();
};

}  // namespace town
