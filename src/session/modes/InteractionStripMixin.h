// Keeps the interaction strip of the game's selected object under it on screen, refreshes its
// buttons and holds the accept and reject actions its controls run.
#pragma once

#include <functional>

#include "platform/engine/Vector3.h"
#include "session/Session.h"

namespace town {

// Everything but the last position lives in the session's mailbox, so the controls reach the
// callbacks and any follower can take the shared strip away. Each operation takes what it needs
// and posts it back.
class Session::InteractionStripMixin {
  public:
    // The mailbox keys.
    static constexpr const char* INTERACTION_STRIP = "InteractionStrip";
    static constexpr const char* INTERACTION_CONTROLS = "InteractionControls";
    static constexpr const char* ACCEPT_CALLBACK = "InteractionStrip_AcceptCallback";
    static constexpr const char* REJECT_CALLBACK = "InteractionStrip_RejectCallback";

    // What the accept and reject controls run; posted as a std::function object.
    using SessionAction = std::function<void(Session&)>;

    // Shows the strip of the top control set of the game's selected object, which the caller
    // makes sure exists.
    void ActivateOnSelected(Session& session);
    // Per frame: follows the selection, then refreshes every posted control.
    void OnUpdate(Session& session);
    // Puts the strip under the selected object; without one the strip goes.
    void MoveSubUiWithSelected(Session& session);
    // Drops the controls and both callbacks, and gives the strip back to the screen builder.
    void Deactivate(Session& session);
    // Every button under the strip; inactive ones only when enabling.
    void EnableButtons(Session& session, bool enable);
    // The cancel button at alpha 1 and enabled, or at 0.25 and disabled.
    void EnableRejectButton(Session& session, bool enable);
    // Replaces whatever action is posted.
    void SetAcceptHandler(Session& session, SessionAction handler);
    void SetRejectHandler(Session& session, SessionAction handler);
    // Whether an element of the strip's subtree, the strip included, has an object name holding
    // "TutorialPointer"; false without a strip.
    bool FindTutorialPointer(Session& session);

    // Fills KXUIBuilder::controlToTextureMap with the texture of each control type, once.
    static void FillControlTextures();

    // Where the strip was last put: the selected object's ground position (x, y, 0).
    platform::Vector3 StripPosition{};
};

}  // namespace town
