/*
 * Turns the two backend replies of a visit into one outcome in the shared context. The component
 * reply either fails the attempt or requests the session it names, handing the same context on;
 * the session reply then stores the result. Each accepted reply ends in that request or in the
 * context's responder.
 */
#include "session/states/VisitGameStartingVisitFriendCirrantDelegate.h"

#include <memory>

#include "backend/core/Cirrant.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"

namespace town {

namespace {

// A null context or one without a responder is passed over silently.
void CallBack(const std::shared_ptr<CirrantContext>& context) {
    if (context && context->ContextResponder()) context->ContextResponder()(context);
}

}  // namespace

void Session::VisitGameStarting::VisitFriendCirrantDelegate::OnComponentFinished(
    bool success, const std::string& module, const ErrorPtr& error, const DictionaryPtr& data,
    const ContextPtr& context) {
    if (module != kModule || !context) return;
    context->setValue(std::make_shared<CirrantValue>(success), "success");
    const std::shared_ptr<CirrantObjectBase> id =
        data ? data->objectWithKey("gameSessionId") : nullptr;
    if (!success || error || !id) {
        // A reported success with an error or without an id is still a failure, so the true
        // written above is replaced before the responder reads it.
        if (success) context->setValue(std::make_shared<CirrantValue>(false), "success");
        CallBack(context);
        return;
    }
    // The request takes a list of dictionaries, here a single one holding the id.
    auto identifier = std::make_shared<CirrantDictionary>();
    identifier->addValue(id, "gameSessionId");
    auto identifiers = std::make_shared<CirrantArray<CirrantObjectBase>>();
    identifiers->addObject(identifier);
    Cirrant::RequestSessionData(identifiers, nullptr, context);
}

void Session::VisitGameStarting::VisitFriendCirrantDelegate::OnRequestingSessionData(
    bool success, const ErrorPtr& error, const ArrayPtr& sessions, const DictionaryPtr& /*raw*/,
    const ContextPtr& context) {
    if (!context) return;
    const bool found = !error && success && sessions && sessions->count() > 0;
    if (found)
        if (auto first = std::dynamic_pointer_cast<CirrantDictionary>(sessions->objectAtIndex(0)))
            context->setValue(first, "game_session");
    context->setValue(std::make_shared<CirrantValue>(found), "success");
    CallBack(context);
}

}  // namespace town
