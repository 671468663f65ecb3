#include "backend/calls/CirrantResetPasswordModule.h"

#include <memory>

#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

void CirrantResetPasswordModule::CallModule(const DictionaryPtr& data,
                                            const DictionaryPtr& callData,
                                            const ContextPtr& context) {
    (void)data;
    std::string text = "{\n" + CirrantCallText::NameOnlyHeader(ModuleName()) + ",\n" +
                       CirrantCallText::DataPart(callData) + "\n}";
    PushCorePostDataToQueue(CirrantCallText::Form(std::move(text)), 0, context, false);
}

void CirrantResetPasswordModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    CirrantInternal::Delegate()->OnPasswordReset(moduleData->state, moduleData->error);
}

}  // namespace town
