// The standard dialogs the session opens for the game modes: their values go to the mailbox,
// then their state is requested with a new screen context.
#include <memory>
#include <utility>

#include "session/Session.h"

namespace town {

void Session::ErrorMessageHandler(Session& session, const std::string& title,
                                  const std::string& message, const std::string& okButtonLabel,
                                  std::function<void()> okAction, float messageScale) {
    session.AddAsyncResponse("error_message_title", Value(title));
    session.AddAsyncResponse("error_message", Value(message));
    session.AddAsyncResponse("error_message_ok_label", Value(okButtonLabel));
    session.AddAsyncResponse(
        "error_message_ok_action",
        Value::FromObject(std::make_shared<std::function<void()>>(std::move(okAction))));
    session.AddAsyncResponse("error_message_scale", Value(messageScale));
    session.ChangeState("ErrorDialog", true);
}

}  // namespace town
