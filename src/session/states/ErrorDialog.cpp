/*
 * Turns texts and an action left in the session's mailbox into a confirmation dialog on entry, and
 * pops it again on leaving. Nothing is kept in the state itself: the handlers given to the dialog
 * carry all that is needed later.
 */
#include "session/states/ErrorDialog.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUISessionHooks.h"

namespace town {

namespace {

// A value that is not a string, null included, becomes empty text, so a missing entry does not
// stop the dialog.
std::string TakeText(Session& session, const std::string& key) {
    const Value value = session.CheckAsyncRequest(key);
    return value.IsString() ? value.AsString() : std::string();
}

}  // namespace

void Session::ErrorDialog::OnEnter(Session& session) {
    GUISessionHooks::Play(session.TheSoundEffectManager, "OpenMenu");
    const std::string title = TakeText(session, "error_message_title");
    const std::string message = TakeText(session, "error_message");
    const std::string okLabel = TakeText(session, "error_message_ok_label");
    const Value action = session.CheckAsyncRequest("error_message_ok_action");
    std::shared_ptr<std::function<void()>> okAction;
    if (action.IsObject()) okAction = action.AsObject<std::function<void()>>();
    const Value scale = session.CheckAsyncRequest("error_message_scale");
    std::function<void()> ok;
    // The lambda shares ownership of the boxed function, which thus outlives this call. The inner
    // test matters because calling an empty std::function throws.
    if (okAction)
        ok = [okAction] {
            if (*okAction) (*okAction)();
        };
    std::shared_ptr<KXGUIConfirmationDialog> dialog = KXUIBuilder::MakeAndPushConfirmationDialog(
        &session, [this](KXGUIEvent& evt, Session* s) { HandleKXGUIEvent(evt, *s); }, title,
        message, okLabel, std::nullopt, {}, ok, nullptr, true);
    if (!dialog) return;
    // A null scale entry means full size, 1.0.
    KXUIBuilder::ScaleChildText(*dialog, "message_label",
                                scale.IsNull() ? 1.0f : static_cast<float>(scale.NumberAsDouble()));
    KXUIBuilder::CenterInMainView(*dialog);
}

void Session::ErrorDialog::OnLeave(Session& session) {
    (void)session;
    KXUIBuilder::ReleaseTopScreen();
}

}  // namespace town
