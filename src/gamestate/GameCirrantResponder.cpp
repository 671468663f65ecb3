/*
 * Passes the outcome of the backend's session calls on to whoever started them. A context made by
 * CreateCirrantGameResponderContext carries both ends: the responder that takes the backend's
 * answer and the caller's callback. A handler first writes the outcome into the context as named
 * entries and then calls the callback with that same context, so the entries are in place when it
 * runs.
 */
#include "gamestate/GameCirrantResponder.h"

#include <memory>
#include <utility>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The entries in the order "status", "module", "error_message", "custom".
void WriteOutcome(CirrantContext& context, bool success, const std::string* module,
                  const std::shared_ptr<CirrantError>& error,
                  std::shared_ptr<CirrantObjectBase> custom) {
    context.setValue(std::make_shared<CirrantValue>(success), "status");
    // A null pointer means that the call has no module; an empty module name would still get its
    // entry.
    if (module) context.setValue(std::make_shared<CirrantValue>(*module), "module");
    if (error) context.setValue(error, "error_message");
    if (custom) context.setValue(std::move(custom), "custom");
}

// Does nothing without a context or a callback. OnComponentFinished relies on that, since it
// checks the context alone.
void CallBack(const std::shared_ptr<CirrantContext>& context) {
    if (context && context->ContextResponder()) context->ContextResponder()(context);
}

}  // namespace

std::shared_ptr<CirrantContext> Game::CreateCirrantGameResponderContext(
    CirrantContextDelegate callback) {
    auto context = std::make_shared<CirrantContext>(std::make_shared<GameCirrantResponder>());
    context->SetContextResponder(std::move(callback));
    return context;
}

void Game::GameCirrantResponder::OnRequestingSessionData(bool success, const ErrorPtr& error,
                                                         const ArrayPtr& sessions,
                                                         const DictionaryPtr& /*raw_data*/,
                                                         const ContextPtr& context) {
    if (!context || !context->ContextResponder()) {
        MVUtils::DebugLog("Game: OnRequestingSessionData: No Return Context");
        return;
    }
    // The sessions here and the data dictionaries of the other two handlers share the "custom"
    // entry through their common base, so the callback must know which call it is answering to
    // read it. The raw data is not passed on.
    WriteOutcome(*context, success, nullptr, error, sessions);
    CallBack(context);
}

void Game::GameCirrantResponder::OnSavingSessionData(bool success, const ErrorPtr& error,
                                                     const DictionaryPtr& data,
                                                     const ContextPtr& context) {
    MVUtils::DebugLog(std::string("Game: OnSavingSessionData: ") + TrueFalse(success));
    if (!context || !context->ContextResponder()) return;
    WriteOutcome(*context, success, nullptr, error, data);
    CallBack(context);
}

void Game::GameCirrantResponder::OnComponentFinished(bool success, const std::string& module,
                                                     const ErrorPtr& error,
                                                     const DictionaryPtr& data,
                                                     const ContextPtr& context) {
    MVUtils::DebugLog(std::string("Game: OnComponentFinished: ") + TrueFalse(success));
    // Needs no callback: code that still holds the context can read the entries afterwards.
    if (!context) return;
    WriteOutcome(*context, success, &module, error, data);
    CallBack(context);
}

}  // namespace town
