/*
 * Shows a prompt whose texts and button actions were left in the session's mailbox by whoever
 * opened the mode. Entering takes those values, builds the dialog and places it; after that the
 * mode just steps the world each frame.
 */
#include "session/modes/GetJelly.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "platform/engine/Transform.h"
#include "session/modes/DialogMailbox.h"
#include "session/modes/ModeStep.h"

namespace town {

void Session::GetJelly::OnEnter(Session& session) {
    ModeStep::HoldDialogsForPlay(session);
    GUISessionHooks::Play(session.TheSoundEffectManager, "OpenMenu");
    const std::string title = DialogMailbox::TakeText(session, "jelly_message_title");
    const std::string message = DialogMailbox::TakeText(session, "jelly_message");
    const std::string question = DialogMailbox::TakeText(session, "jelly_question");
    const std::string okLabel = DialogMailbox::TakeText(session, "jelly_message_ok_label");
    const std::string cancelLabel = DialogMailbox::TakeText(session, "jelly_message_cancel_label");
    // The actions are taken from the mailbox as the texts are, and handed to the dialog, which
    // runs them from its buttons; this mode keeps no copy.
    const std::function<void()> ok = DialogMailbox::TakeAction(session, "jelly_message_ok_action");
    const std::function<void()> cancel =
        DialogMailbox::TakeAction(session, "jelly_message_cancel_action");
    const std::shared_ptr<KXGUIScreen> dialog =
        KXUIBuilder::GetJellyScreen(KXUIBuilder::MakeAndPushGetJellyDialog(
            &session, [this](KXGUIEvent& evt, Session* s) { HandleKXGUIEvent(evt, *s); }, title,
            message, question, okLabel, cancelLabel, {}, ok, cancel, true));
    if (!dialog) return;
    // The cast gives the null a definite pointer type, which selects the overload taking an
    // element. The position is set afterwards because a local position is relative to the parent.
    dialog->SetTransformParent(static_cast<KXGUIElement*>(nullptr));
    if (platform::Transform* node = dialog->tform()) node->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void Session::GetJelly::OnUpdate(Session& session) { ModeStep::StepWorld(session, true); }

}  // namespace town
