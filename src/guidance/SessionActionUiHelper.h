// The guidance handler every game mode registers to find the GUI elements a guidance step
// targets in the screens it shows.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace town {

class KXGUIElement;
class KXGUIScreen;
class Session;
class SessionActionTracker;

class SessionActionUiHelper {
  public:
    // The steps that target an element by its guidance id, and those handled once per screen.
    static const std::vector<std::string>& APPLICABLE_TARGETING_TYPES();
    static const std::vector<std::string>& APPLICABLE_GENERAL_TYPES();

    // Every screen holding the step's target gets its own call of the step's Handle. A target
    // not on screen yet is found on a later pass; a step without a target id is never handled.
    static void HandleCommonSessionActions(Session& session,
                                           const std::vector<std::shared_ptr<KXGUIScreen>>& screens,
                                           SessionActionTracker& action);
    // The active element of the screen tagged with the id, else, in a scrolling dialog, the
    // last such element under its scroll marker, never the marker list's first entry.
    static std::shared_ptr<KXGUIElement> FindTarget(KXGUIScreen& screen,
                                                    std::string_view sessionActionId);
};

}  // namespace town
