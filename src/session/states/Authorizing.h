// The state that signs in with the backend: the start of the start-up road.
#pragma once

#include <memory>
#include <string>

#include "session/SessionState.h"

namespace town {

class CirrantContext;
class KXGUIEvent;

// Every restart of the game comes back here. It keeps no data of its own: the authorising flag
// lives on the session's KXAuth, the player on the session.
class Session::Authorizing : public Session::State {
  public:
    // The device-local player's backend record: these keys, the last one empty.
    static constexpr const char* kTagKey = "tag";
    static constexpr const char* kUserIdKey = "userId";
    static constexpr const char* kAuthTokenKey = "authToken";

    Authorizing() : State("Session+Authorizing") {}

    // The loading screen without a bar, the screen kept awake, the visit flag cleared, the
    // authorising flag raised, the player cache root set; then the backend started as far as
    // it is not yet: the library started, the login-id lookup at once when it is signed in and
    // online, else the offline flag cleared and a handshake that ends in the lookup.
    void OnEnter(Session& session) override;
    // Waits while the backend authorises; then makes the player and ends the frame; in a later
    // frame (or at once when the session kept its player) routes to the account resolution,
    // through the social login or the intro movie.
    void OnUpdate(Session& session) override;
    // Releases the loading screen it pushed.
    void OnLeave(Session& session) override;
    // No touch is handled while authorising.
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session) {
        (void)evt;
        (void)session;
    }

    // The end of the handshake: the login-id lookup of the running session's KXAuth.
    void HandshakeResponder(const std::shared_ptr<CirrantContext>& context);
    void AddAdditionalCredentials() {}

  private:
    // The backend player's user tag, or, when it is offline and never signed in (or its tag is
    // empty), the device id, recorded on the backend player as a locally authorised device.
    static std::string ResolvePlayerId();
};

}  // namespace town
