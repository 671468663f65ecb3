// The dialog of too few resources: what is missing, and buying exactly that for premium currency.
#pragma once

#include <functional>
#include <string>

#include "session/SessionState.h"

namespace town {

class KXGUIEvent;

// Opened through `Session::InsufficientResourcesHandler`, whose mailbox values it takes. A lack
// of premium currency itself leads to "GetJelly"; an affordable price to "HardSpendConfirm".
class Session::InsufficientDialog : public Session::State {
  public:
    InsufficientDialog() : State("Session+InsufficientDialog") {}

    // Setup, then the camera's user input off.
    void OnEnter(Session& session) override;
    // Takes the caller's values and pushes the dialog, or opens the get-premium prompt.
    void Setup(Session& session);
    void OnLeave(Session& session) override { (void)session; }
    // The town, its community event and its micro events keep running under the dialog.
    void OnUpdate(Session& session) override;
    // The dialog's unconsumed touches: every one is ignored.
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session) {
        (void)evt;
        (void)session;
    }

    // The get-premium prompt for a player short of premium currency: "!!PREFAB_GET" and the
    // premium currency's name, "!!PREFAB_NO_JELLY", "!!PREFAB_WANT_JELLY", "!!PREFAB_BUY_JELLY"
    // and "!!PREFAB_CANCEL", through `Session::GetJellyHandler`.
    static void OpenGetJelly(Session& session, std::function<void()> okAction,
                             std::function<void()> cancelAction);
    // The store tab to open next: posts "target_store_tab".
    static void PrepForStoreUI(Session& session, const std::string& tabToOpen);
};

}  // namespace town
