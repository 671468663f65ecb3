// The steps the resident, vendor and crafting windows share: their reduced HUD, the dialog and
// guidance hooks, the premium-spend hand-off, the way back to play and the video acknowledgement.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "session/Session.h"

namespace town {

class KXGUIScreen;
class KXGUIStandardScreen;

class WindowSteps {
  public:
    using Click = std::function<void()>;

    // The HUD under a window: the store (posting "store_open_type" = "store_open_button"), the
    // goods inventory, the options, the edit mode and the community event lead to their modes;
    // the two currency tabs get the mode's own callbacks, which do nothing and are made once.
    // No hiding, no event handler, no paving, drag-out, drag-through or friend-town handler.
    static std::shared_ptr<KXGUIStandardScreen> PushReducedHud(Session& session,
                                                               const Click& openSoftTab,
                                                               const Click& openHardTab);
    // Dialogs raised by drops, quests and community events post true under "dialogs_to_show";
    // the play mode shows them later.
    static void SetDialogNeededCallback(Session& session);
    // The guidance handler of the window over its HUD and its screen, in that order.
    static void RegisterHandler(Session& session, const std::string& handlerId,
                                const std::shared_ptr<KXGUIStandardScreen>& hud,
                                const std::shared_ptr<KXGUIScreen>& window);
    // The world's guidance handler switched on while a window shows.
    static void EnableSimulationHandler(Session& session);
    static void ClearHandler(Session& session, const std::string& handlerId);
    // The end of a window's entry over the running town: `transitionSilently` false, the dialog
    // callback, the guidance handler, the world camera's dragging and zooming off, and the
    // world's guidance handler on.
    static void FinishEntry(Session& session, const std::string& handlerId,
                            const std::shared_ptr<KXGUIStandardScreen>& hud,
                            const std::shared_ptr<KXGUIScreen>& window);
    // The window keeps its screens (its leave sees `transitionSilently`), the spend waits in
    // `hardSpendActions`, and the confirmation shows over the window in the same screen context.
    static void HandOffHardSpend(Session& session,
                                 std::shared_ptr<Session::HardSpendActions> actions);
    // The window's own mode again and then "Playing", both carried out in the next frame: the
    // window is built once more in a new context and left at once.
    static void BackToPlay(Session& session, const std::string& mode);
    // "You skipped <minutes>M!"; ok releases the top screen when the caller gives none.
    static void AcknowledgeVideo(Session& session, int32_t minutes, Click ok = nullptr);

    // Whether a video's reward may be paid: it names the scope that was asked for and is worth
    // more than 0 (a reward whose signature failed is worth 0). Otherwise a warning is logged.
    static bool RewardGranted(const std::string& scope, const std::string& rewardName,
                              int32_t amount);
    // Seconds until the moment; a moment passed leaves 0.
    static uint64_t SecondsLeft(uint64_t readyAt, uint64_t now);
};

}  // namespace town
