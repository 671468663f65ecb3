// The social-network login manager: whether a network user is stored, signing in and out.
#pragma once

#include <functional>

namespace town {

// One manager for the process. The stored network user id ("facebookid" in the player
// preferences) is what the start-up and options screens read. Main thread only.
class KXFacebookManager {
  public:
    using Callback = std::function<void(bool success)>;

    static constexpr const char* kFacebookIdKey = "facebookid";
    static constexpr const char* kTokenKey = "fbtoken";

    // The single manager, made on first use.
    static KXFacebookManager* Instance();

    // True when a network user id is stored.
    bool FacebookLoggedIn() const;
    // Asks the network to sign the player in; the callback is called exactly once, with true
    // once the user id is stored.
    void Login(Callback loginCallback);
    // Forgets the stored user id and token.
    void Logout();

  private:
    KXFacebookManager() = default;

    // The caller of the attempt under way.
    Callback LoginCallback;
};

}  // namespace town
