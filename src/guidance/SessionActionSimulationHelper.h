// The guidance handler of the town itself, registered under "simulation" while a mode lets
// guidance steps act on world objects, and the guidance ids of the selection's buttons.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamestate/Identity.h"
#include "world/grid/TerrainSlot.h"

namespace town {

class Game;
class KXGUIElement;
class KXGUIScreen;
class PointAtSimulated;
class ScreenMaskSimulation;
class Session;
class SessionActionTracker;
class Simulated;

class SessionActionSimulationHelper {
  public:
    static constexpr const char* HANDLER_ID = "simulation";

    // What a world step acts on, by its type keyword; keywords without a row are not ours.
    using Call = std::function<void(Session& session, SessionActionTracker& action)>;
    static const std::map<std::string, Call, std::less<>>& Dispatch();

    // What an object-targeting step resolved: the world object, the selection's sub-HUD
    // button, or neither (nothing is made on this pass and the step waits).
    struct SpawnTarget {
        Simulated* object = nullptr;
        std::shared_ptr<KXGUIElement> subHud;
        bool Resolved() const { return object || subHud; }
    };

    // Registers the world handler when enabled and none is registered, removes it when
    // disabled and registered; nothing without the game's session-action manager.
    static void EnableHandler(Session& session, bool enabled);
    // Makes the call of the step's row; it does not look at the status, the calls do.
    static void HandleCommonSessionActions(Session& session,
                                           const std::vector<std::shared_ptr<KXGUIScreen>>& screens,
                                           SessionActionTracker& action);
    // The target of a pointer or a mask at a world object: the selected object when the step
    // says "selected" (and, given, its identity or did matches), else the object of that
    // identity or the first of that did; with a token, that object's sub-HUD button
    // "SubHud_" + token in the world's scratch screen. Exactly one of pointAtSimul and
    // screenMaskSimul says what is made on the sub-HUD button when there is one, else on the
    // object: the pointer step's arrow or the mask step's mask (only while the run is
    // requested).
    static SpawnTarget CreateSpawn(Session& session, SessionActionTracker& action,
                                   bool targetSelected, const std::optional<Identity>& targetId,
                                   std::optional<int32_t> targetDid,
                                   const std::optional<std::string>& subHudSubTarget,
                                   const PointAtSimulated* pointAtSimul,
                                   const ScreenMaskSimulation* screenMaskSimul);
    // The terrain's expansion slot of that did. Without a did, or with one the terrain lacks,
    // none, and the warning "<keyword>: no expansion slot <did>" once for the step (logged
    // flags it).
    static TerrainSlotPtr FindExpansionSlot(Game& game, std::optional<int32_t> slotId,
                                            const std::string& keyword, bool& logged);
    // The object a world step names: the one of that identity when given, else the first of
    // that did; null without either, without a world or when none matches.
    static Simulated* FindTarget(Session& session, const std::optional<Identity>& targetId,
                                 std::optional<int32_t> targetDid);
    // "SubHud_" + the token, the same for every owner: the selection's strip and timebar
    // buttons, so that steps can point at them.
    static std::string DecorateSessionActionId(uint32_t ownerDid, const std::string& targetToken);
    // Nothing: the HUD's quest tracker stays as it is while guidance runs.
    static void DeactivateQuestTracker(Session& session);

  private:
    static SpawnTarget ResolveTarget(Session& session, bool targetSelected,
                                     const std::optional<Identity>& targetId,
                                     std::optional<int32_t> targetDid,
                                     const std::optional<std::string>& subHudSubTarget);
    static std::shared_ptr<KXGUIElement> FindSubHud(Session& session, const std::string& token);
    // The screen the selection's sub-HUD buttons are shown on; null when there is none.
    static KXGUIScreen* SubHudScreen(Session& session);
};

}  // namespace town
