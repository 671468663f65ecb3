// The standard dialogs the session opens for the game modes: their values go to the mailbox,
// then their state is requested with a new screen context.
#include <memory>
#include <utility>

#include "content/Cost.h"
#include "session/Session.h"

namespace town {

namespace {

// A dialog's button action as the mailbox carries it.
Value ActionValue(std::function<void()> action) {
    // The action travels as a shared pointer to a std::function, so the reader has to ask for
    // exactly that type. An empty action still arrives as a non-null pointer; test the function
    // itself before calling it.
    return Value::FromObject(std::make_shared<std::function<void()>>(std::move(action)));
}

}  // namespace

// The keys are a contract with the state that reads them, so a renamed key has to change on both
// sides. The values are posted before the state change is requested, so they are in place whenever
// that state is entered.
void Session::ErrorMessageHandler(Session& session, const std::string& title,
                                  const std::string& message, const std::string& okButtonLabel,
                                  std::function<void()> okAction, float messageScale) {
    session.AddAsyncResponse("error_message_title", Value(title));
    session.AddAsyncResponse("error_message", Value(message));
    session.AddAsyncResponse("error_message_ok_label", Value(okButtonLabel));
    session.AddAsyncResponse("error_message_ok_action", ActionValue(std::move(okAction)));
    session.AddAsyncResponse("error_message_scale", Value(messageScale));
    session.ChangeState("ErrorDialog", true);
}

// Its keys carry a prefix of their own, so a pending error dialog's values are not overwritten.
// Each of the two actions is wrapped separately and moved out of its parameter.
void Session::GetJellyHandler(Session& session, const std::string& title,
                              const std::string& message, const std::string& question,
                              const std::string& okButtonLabel,
                              const std::string& cancelButtonLabel, std::function<void()> okAction,
                              std::function<void()> cancelAction) {
    session.AddAsyncResponse("jelly_message_title", Value(title));
    session.AddAsyncResponse("jelly_message", Value(message));
    session.AddAsyncResponse("jelly_question", Value(question));
    session.AddAsyncResponse("jelly_message_ok_label", Value(okButtonLabel));
    session.AddAsyncResponse("jelly_message_cancel_label", Value(cancelButtonLabel));
    session.AddAsyncResponse("jelly_message_ok_action", ActionValue(std::move(okAction)));
    session.AddAsyncResponse("jelly_message_cancel_action", ActionValue(std::move(cancelAction)));
    session.ChangeState("GetJelly", true);
}

// Both actions have the same type, so the compiler won't notice a swap: okAction belongs to
// "insufficient_accept" and cancelAction to "insufficient_cancel", although they are posted in the
// reverse of the parameter order.
void Session::InsufficientResourcesHandler(Session& session, const std::string& itemName,
                                           int32_t itemDID, std::function<void()> okAction,
                                           std::function<void()> cancelAction,
                                           std::shared_ptr<Cost> insufficientCost) {
    session.AddAsyncResponse("insufficient_item_did", Value(itemDID));
    session.AddAsyncResponse("insufficient_itemname", Value(itemName));
    // The caller's shared reference moves into the mailbox, which keeps the cost alive until the
    // dialog reads it.
    session.AddAsyncResponse("insufficient_resources",
                             Value::FromObject(std::move(insufficientCost)));
    session.AddAsyncResponse("insufficient_cancel", ActionValue(std::move(cancelAction)));
    session.AddAsyncResponse("insufficient_accept", ActionValue(std::move(okAction)));
    session.ChangeState("InsufficientDialog", true);
}

}  // namespace town
