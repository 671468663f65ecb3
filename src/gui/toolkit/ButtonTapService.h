// What a GUI button's tap reports above the GUI layer: the "bt" record the quests wait for and
// the tagged button's analytics.
#pragma once

#include <string>

namespace town {

class Session;

// Service: ServiceRegistry<ButtonTapService>, since the GUI toolkit holds a session, never a
// game; the session layer answers. Without one no session counts as live, so nothing is reported.
class ButtonTapService {
  public:
    virtual ~ButtonTapService() = default;

    // Whether the session has a game and the game a world.
    virtual bool HasLiveGame(Session& session) = 0;
    // Hands a button-tap record for the button id to the world's game-state change.
    virtual void RecordTap(Session& session, const std::string& buttonId) = 0;
    // The UI interaction reported to analytics for the session's game.
    virtual void LogInteraction(Session& session, const std::string& uiName,
                                const std::string& type, const std::string& action) = 0;
};

}  // namespace town
