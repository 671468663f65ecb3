/*
 * Puts the request for more login ids together as JSON text, a small action dictionary first and
 * the caller's data after it, and queues it as a form on this module's channel.
 */
#include "services/sync/KXJTAddCredentialsToUserModule.h"

#include <memory>

#include "backend/calls/CirrantCallText.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/ZCQueueTools.h"

namespace town {

void KXJTAddCredentialsToUserModule::CallModule(const DictionaryPtr& data,
                                                const DictionaryPtr& callData,
                                                const ContextPtr& context) {
    auto action = std::make_shared<CirrantDictionary>(2);
    action->addValue(std::make_shared<CirrantValue>(NAME), "name");
    // The shared entry writes the token the player holds when the request is written.
    if (data) {
        if (auto token = data->objectWithKey("authToken")) action->addValue(token, "authToken");
    }
    // CreateJsonMessage and DataPart each give one named part, "action" and "data"; the braces and
    // the comma between them are added here to make a single object.
    std::string text = "{\n" +
                       ZCQueueTools::CreateJsonMessage("action", std::nullopt, std::nullopt, action)
                           .value_or(std::string()) +
                       ",\n" + CirrantCallText::DataPart(callData) + "\n}";
    PushCorePostDataToQueue(CirrantCallText::Form(std::move(text)), ModuleChannel(), context,
                            false);
}

}  // namespace town
