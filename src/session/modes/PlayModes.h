// The play mode service answered by the session's play modes.
#pragma once

#include "session/modes/PlayModeService.h"

namespace town {

class PlayModes : public PlayModeService {
  public:
    bool MovingBuildings(Session& session) const override;
};

}  // namespace town
