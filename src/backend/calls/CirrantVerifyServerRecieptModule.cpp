#include "backend/calls/CirrantVerifyServerRecieptModule.h"

#include <memory>

#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

void CirrantVerifyServerRecieptModule::CallModule(const DictionaryPtr& data,
                                                  const DictionaryPtr& callData,
                                                  const ContextPtr& context) {
    std::string text = "{\n" + CirrantCallText::ActionHeader(data, kName) + ",\n";
    CirrantCallText::StripIdentity(callData);
    text += CirrantCallText::DataPart(callData) + "\n}";
    PushCorePostDataToQueue(CirrantCallText::Form(std::move(text)), 0, context, false);
}

void CirrantVerifyServerRecieptModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    const DictionaryPtr& data = moduleData->data;
    auto valid = data ? data->cirrantValue("valid") : nullptr;
    const bool success = !moduleData->error && data && CirrantValue::ToBool(valid);
    CirrantInternal::Delegate()->OnRecieptValidated(success, moduleData->error,
                                                    moduleData->context);
}

}  // namespace town
