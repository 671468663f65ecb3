// The game's guidance: the quest manager and the feature locks ask, the guidance layer's
// session-action manager and the tutorial lock's whitelists answer.
#pragma once

#include <memory>
#include <string>

namespace town {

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
};

}  // namespace town
