// The GUI session service answered from the session and its sound player: the game's
// managers, the player and the game's services.
#pragma once

#include "gui/toolkit/GuiSessionService.h"

namespace town {

class SessionGuiService : public GuiSessionService {
  public:
    Managers ManagersOf(Session& session) override;
    GameServices* ServicesOf(Session& session) override;
};

}  // namespace town
