// The guidance handler every game mode registers to find the GUI elements a guidance step
// targets in the screens it shows.
#pragma once

#include <memory>
#include <vector>

namespace town {

class KXGUIScreen;
class Session;
class SessionActionTracker;

class SessionActionUiHelper {
  public:
    // Offers the tracker the elements of the screens that its step targets. The steps' own
    // targeting and text prompts come with the guidance steps; until then no step asks.
    static void HandleCommonSessionActions(Session& session,
                                           const std::vector<std::shared_ptr<KXGUIScreen>>& screens,
                                           SessionActionTracker& action);
};

}  // namespace town
