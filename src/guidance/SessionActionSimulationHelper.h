// The guidance handler of the town itself, registered under "simulation" while a mode lets
// guidance steps act on world objects, and the guidance ids of the selection's buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace town {

class KXGUIScreen;
class Session;
class SessionActionTracker;

class SessionActionSimulationHelper {
  public:
    static constexpr const char* HANDLER_ID = "simulation";

    // Registers the world handler when enabled and none is registered, removes it when
    // disabled and registered; nothing without the game's session-action manager.
    static void EnableHandler(Session& session, bool enabled);
    // Offers the tracker the world objects its step acts on. The world steps come with the
    // guidance steps; until then no step asks.
    static void HandleCommonSessionActions(Session& session,
                                           const std::vector<std::shared_ptr<KXGUIScreen>>& screens,
                                           SessionActionTracker& action);
    // "SubHud_" + the token, the same for every owner: the selection's strip and timebar
    // buttons, so that steps can point at them.
    static std::string DecorateSessionActionId(uint32_t ownerDid, const std::string& targetToken);
};

}  // namespace town
