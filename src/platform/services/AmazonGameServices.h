// The client of the Amazon store's game services: service readiness and the local player's
// profile, reported through listeners.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace town::platform {

// Listeners may be called on any thread the services choose; an implementation copies a
// listener before calling it, as the listener may replace or clear the listeners. Operations may
// throw on a broken client.
class AmazonGameServices {
  public:
    using ReadyListener = std::function<void()>;
    using ErrorListener = std::function<void(const std::string& error)>;
    using ProfileListener =
        std::function<void(const std::string& playerId, const std::string& alias)>;

    virtual ~AmazonGameServices() = default;

    virtual bool IsServiceReady() const = 0;
    // Null listeners unsubscribe.
    virtual void SetServiceListeners(ReadyListener ready, ErrorListener notReady) = 0;
    virtual void SetProfileListeners(ProfileListener received, ErrorListener failed) = 0;
    // Starts the client; the service listeners hear the outcome.
    virtual void Initialize(bool leaderboards, bool achievements, bool cloudSync) = 0;
    // Asks for the local player's profile; the profile listeners hear the outcome.
    virtual void RequestLocalPlayerProfile() = 0;
    // The achievements overlay and an achievement's progress in percent; a client without
    // achievements does nothing.
    virtual void ShowAchievementsOverlay() {}
    virtual void UpdateAchievementProgress(const std::string& achievementId, float percent) {}

    // The client of a machine without the services: never ready, and Initialize reports so.
    static std::shared_ptr<AmazonGameServices> Unavailable();
};

}  // namespace town::platform
