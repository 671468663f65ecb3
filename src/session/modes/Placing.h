// The one-frame step from a store purchase into the placement of the bought object.
#pragma once

#include <map>

#include "platform/engine/Vector2.h"
#include "session/SessionState.h"

namespace town {

class Simulated;

// The store has put the bought object in the world and made it the selected one; this mode
// checks the price can still be paid, puts the object where guidance asks or at the middle of
// the view, and hands it to "MoveBuildingInPlacement", which pays on accept.
class Session::Placing : public Session::State {
  public:
    // The mailbox key of guidance's fixed places: definition id -> ground point.
    static constexpr const char* PREPLACE_REQUEST_DICT = "preplace_request_dict";
    using PreplaceRequests = std::map<int32_t, platform::Vector2>;

    Placing() : State("Session+Placing") {}

    // An empty screen without a touch handler (touches reach only the camera), the world bars
    // back to their pools, dialogs found meanwhile posted for the play mode, the world guidance
    // handler on.
    void OnEnter(Session& session) override;
    // The world step, then the placement or, when it cannot be paid, the object undone and the
    // store back.
    void OnUpdate(Session& session) override;

    // True when the store prices the object's definition and the player can pay all of it.
    static bool PlayerCanAfford(Session& session, const Simulated* simulated);
    // The start place of the object: a posted request for its definition (used up, the rest
    // posted back), else where the middle of the view meets the ground, snapped to the tile
    // lines as a drag snaps it (not under debug free placement), so its obstacle flags fall on
    // its box. A posted value that is no map of definition ids to points is an
    // InvalidCastException.
    static platform::Vector2 StartPlace(Session& session, const Simulated& simulated);
};

}  // namespace town
