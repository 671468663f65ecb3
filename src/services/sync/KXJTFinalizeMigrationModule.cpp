#include "services/sync/KXJTFinalizeMigrationModule.h"

#include <optional>

#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/transport/ZCQueueTools.h"

namespace town {

bool KXJTFinalizeMigrationModule::ShouldEncryptCall() {
    return CirrantInternalProperties::SecureCommunication();
}

void KXJTFinalizeMigrationModule::CallModule(const DictionaryPtr& data,
                                             const DictionaryPtr& callData,
                                             const ContextPtr& context) {
    (void)data;
    std::string text = "{\n" +
                       ZCQueueTools::CreateJsonMessage("action", QueryActionName(),
                                                       CirrantInternal::GameID(), nullptr)
                           .value_or(std::string()) +
                       ",\n\"data\" : {\n\"queryService\" : ";
    CirrantJSON::AppendString(text, CustomCirrantModuleName());
    if (callData) callData->removeObjectWithKey("authToken");
    text += ",\n\"queryParameters\" : ";
    text += callData ? callData->ToJsonString() : std::string("{}");
    text += "\n}\n}";
    PostCallData(CirrantCallText::Form(std::move(text)), context);
}

}  // namespace town
