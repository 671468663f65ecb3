#include "backend/calls/CirrantRetrieveMessagesModule.h"

#include <memory>
#include <optional>

#include "backend/calls/CirrantCallText.h"
#include "backend/calls/CirrantMessage.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "backend/transport/ZCQueueTools.h"

namespace town {

namespace {

using List = CirrantArray<CirrantObjectBase>;

std::shared_ptr<CirrantMessage> MessageOf(const std::shared_ptr<CirrantDictionary>& element) {
    auto header = std::dynamic_pointer_cast<CirrantDictionary>(element->objectWithKey("header"));
    if (!header) return nullptr;
    auto message = std::make_shared<CirrantMessage>();
    message->SetCategory(CirrantCallText::TextOf(header, "category"));
    message->SetMessageID(CirrantCallText::TextOf(header, "messageId"));
    message->SetSenderID(CirrantCallText::TextOf(header, "fromUserId"));
    auto date = std::dynamic_pointer_cast<CirrantValue>(header->objectWithKey("sentDate"));
    // The backend's date is kept as its low 32 bits.
    message->SetMessageSendData(date && date->Type() == CirrantObjectBase::IsType::Int
                                    ? static_cast<int32_t>(static_cast<uint32_t>(date->IntVal()))
                                    : 0);
    message->SetTextBody(CirrantCallText::TextOf(element, "body"));
    return message;
}

}  // namespace

void CirrantRetrieveMessagesModule::CallModule(const DictionaryPtr& data,
                                               const DictionaryPtr& callData,
                                               const ContextPtr& context) {
    (void)data;
    PushCorePostDataToQueue(ZCQueueTools::CreateMessage(kName, std::nullopt, callData),
                            ModuleChannel(), context, true);
}

void CirrantRetrieveMessagesModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    const bool success = moduleData->state && moduleData->data;
    std::shared_ptr<List> messages;
    if (success) {
        messages = std::make_shared<List>();
        auto elements =
            std::dynamic_pointer_cast<List>(moduleData->data->objectWithKey("messages"));
        for (int32_t i = 0; elements && i < elements->count(); ++i) {
            auto element = std::dynamic_pointer_cast<CirrantDictionary>(elements->objectAtIndex(i));
            if (auto message = element ? MessageOf(element) : nullptr) messages->addObject(message);
        }
    }
    CirrantInternal::Delegate()->OnCheckMessages(success, moduleData->error, messages);
}

}  // namespace town
