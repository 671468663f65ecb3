// The analytics of dialog-button presses: the GUI toolkit's screens ask, the game's screens
// answer with the player's level and the session's analytics.
#pragma once

#include <string>

namespace town {

class Session;

// Service: registry (ServiceRegistry<DialogLogService>), the GUI toolkit holds a session, never a
// game. Without the service nothing is logged.
class DialogLogService {
  public:
    virtual ~DialogLogService() = default;

    // One press: the dialog's class name, the button, the milliseconds since the last wiring.
    virtual void LogDialog(Session& session, const std::string& dialogName,
                           const std::string& buttonName, double elapsedMs) = 0;
};

}  // namespace town
