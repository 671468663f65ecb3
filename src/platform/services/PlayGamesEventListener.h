// The sign-in plug-in's event listener object: the native side's sign-in results, sent by method
// name, reported to the plug-in's events.
#pragma once

#include <any>
#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/services/PlayGamesSignIn.h"

namespace town::platform {

class PlayGamesEventListener : public Component {
  public:
    static constexpr std::string_view kSucceededMethod = "onAuthenticationSucceeded";
    static constexpr std::string_view kFailedMethod = "onAuthenticationFailed";

    explicit PlayGamesEventListener(std::shared_ptr<PlayGamesSignIn> signIn)
        : signIn_(std::move(signIn)) {}

    const std::shared_ptr<PlayGamesSignIn>& SignIn() const { return signIn_; }

    // A text argument of either method; anything else is not this listener's.
    bool ReceiveMessage(std::string_view method, const std::any& argument) override;

  private:
    std::shared_ptr<PlayGamesSignIn> signIn_;
};

}  // namespace town::platform
