/*
 * Sends one message and returns that same object to the delegate. The message travels through the
 * context between the two methods, since the callback does not take it from the reply.
 */
#include "backend/calls/CirrantSendMessageModule.h"

#include <memory>

#include "backend/calls/CirrantCallText.h"
#include "backend/calls/CirrantMessage.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

void CirrantSendMessageModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                          const ContextPtr& context) {
    (void)data;
    // Despite the plural key, one CirrantMessage is expected. A missing entry or another type
    // gives null, and the data part becomes {}.
    auto message =
        callData ? std::dynamic_pointer_cast<CirrantMessage>(callData->objectWithKey("messages"))
                 : nullptr;
    std::string text = "{\n" + CirrantCallText::ActionHeader(callData, kName) + ",\n\"data\" : ";
    text += message ? message->ToJsonString() : std::string("{}");
    text += "\n}";
    // Without a context there is nowhere to keep the message, and the callback then reports null.
    if (context && message) context->setValue(message, kMessageKey);
    PushCorePostDataToQueue(CirrantCallText::Form(std::move(text)), ModuleChannel(), context, true);
}

void CirrantSendMessageModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    auto message = moduleData->context ? std::dynamic_pointer_cast<CirrantMessage>(
                                             moduleData->context->objectWithKey(kMessageKey))
                                       : nullptr;
    CirrantInternal::Delegate()->OnSendMessage(moduleData->state, moduleData->error, message);
}

}  // namespace town
