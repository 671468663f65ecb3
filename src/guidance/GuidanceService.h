// The game's guidance: the quest manager, the feature locks and the game modes' guidance
// handlers ask, the guidance layer's session-action manager and the tutorial lock's whitelists
// answer.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace town {

class KXGUIScreen;
class Session;
class SessionActionDefinition;
class SessionActionTracker;

// Service: a game's services.guidance (the quest manager's game, the game a feature lock
// activates in, the game the loading pipeline starts). Without the service nothing is
// requested and the tutorial lock stays as it is.
class GuidanceService {
  public:
    virtual ~GuidanceService() = default;

    // Each does nothing while the game has no session-action manager.
    // Requests the tracker under the tag; nothing for a null tracker.
    virtual void Request(const std::shared_ptr<SessionActionTracker>& tracker,
                         const std::string& tag) = 0;
    // Requests a new untagged tracker of the step.
    virtual void RequestStep(const std::shared_ptr<const SessionActionDefinition>& step) = 0;
    // Obliterates every tracker of the tag.
    virtual void ObliterateTagged(const std::string& tag) = 0;
    // The end of the tutorial lock: the GUI, expansion and world-object sentinels leave the
    // whitelists; one that is not there is logged as a warning.
    virtual void LiftTutorialLock() = 0;
    // The start of the tutorial lock: the GUI's block-everything element, and the expansion and
    // world-object sentinels of the game's world (when it has one), join the whitelists.
    virtual void ImposeTutorialLock() = 0;
    // A game mode's GUI handler under its id, searching the screens it shows; replaces one
    // registered under the id.
    virtual void RegisterUiHandler(Session& session, const std::string& id,
                                   std::vector<std::shared_ptr<KXGUIScreen>> screens) = 0;
    virtual void RemoveHandler(const std::string& id) = 0;
    // The world handler "simulation" on or off.
    virtual void EnableSimulationHandler(Session& session, bool enabled) = 0;
};

}  // namespace town
