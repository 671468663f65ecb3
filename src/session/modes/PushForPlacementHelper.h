// Starts the edit move of the object already made the game's selected one.
#pragma once

#include "session/Session.h"

namespace town {

class Session::PushForPlacementHelper {
  public:
    // Requests "MoveBuildingInEdit" with a new screen context. The move works on the game's
    // selected object, which the caller sets first; subject is not used.
    static void PushPlacementConfirmation(Session& session, const Simulated* subject);
};

}  // namespace town
