/*
 * Posts a notable happening to the backend as hand-assembled JSON and feeds the events of the
 * reply to the server events. CallModule builds the "action" and "data" members separately and
 * sends the finished text as one post field. HandleDelegateCallback later passes the reply's
 * events to LoadEvents.
 */
#include "backend/services/CirrantFireEventModule.h"

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantEvents.h"
#include "backend/transport/ZCQueueTools.h"

namespace town {

void CirrantFireEventModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                        const ContextPtr& context) {
    // Without data the token is sent as an empty text.
    auto identity = std::make_shared<CirrantDictionary>(1);
    identity->addValue(
        std::make_shared<CirrantValue>(
            data ? CirrantValue::ToText(data->cirrantValue("authToken")).value_or("") : ""),
        "authToken");
    // Works on a copy, so the caller's dictionary keeps its two keys.
    auto sent = callData ? callData->makeCopy() : std::make_shared<CirrantDictionary>();
    sent->removeObjectWithKey("gameId");
    sent->removeObjectWithKey("authToken");
    std::string text = "{\n";
    text += ZCQueueTools::CreateJsonMessage("action", ModuleName(), std::nullopt, identity)
                .value_or("");
    text += ",\n";
    text += ZCQueueTools::CreateJsonMessage("data", std::nullopt, std::nullopt, sent).value_or("");
    text += "\n}";
    auto posts = std::make_shared<CirrantDictionary>(1);
    posts->addValue(std::make_shared<CirrantValue>(std::move(text)), "data");
    PushCorePostDataToQueue(posts, ModuleChannel(), context, false);
}

// moduleData itself must not be null; a failed state, missing data or missing server events ends
// the call quietly.
void CirrantFireEventModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    const std::shared_ptr<CirrantEvents>& events = CirrantInternal::instance()->Events();
    if (!moduleData->state || !moduleData->data || !events) return;
    // If "events" is absent or not a list, the cast gives null and LoadEvents returns at once.
    events->LoadEvents(std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
        moduleData->data->objectWithKey("events")));
    if (auto single = moduleData->data->objectWithKey("ev")) {
        // The single event is wrapped in a list of one to take the same path as the others.
        auto one = std::make_shared<CirrantArray<CirrantObjectBase>>(1);
        one->addObject(single);
        events->LoadEvents(one);
    }
}

}  // namespace town
