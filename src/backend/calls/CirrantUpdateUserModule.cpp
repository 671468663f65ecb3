#include "backend/calls/CirrantUpdateUserModule.h"

#include <memory>

#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

void CirrantUpdateUserModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                         const ContextPtr& context) {
    (void)data;
    if (context && callData && callData->containsKey("emails"))
        context->setValue(callData->objectWithKey("emails"), "emails");
    CirrantCallText::RecordToken(context);
    std::string text =
        CirrantCallText::HandWrittenAction(kName, CirrantCallText::TextOf(callData, "authToken"));
    CirrantCallText::StripIdentity(callData);
    text += CirrantCallText::DataPart(callData) + "\n}";
    PushCorePostDataToQueue(CirrantCallText::Form(std::move(text)), 1, context, false);
}

bool CirrantUpdateUserModule::VerifyCallStillValid(State, const ErrorPtr&,
                                                   const ObjectPtr& userData, const ObjectPtr&) {
    return CirrantCallText::TokenStillValid(userData);
}

void CirrantUpdateUserModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    const DictionaryPtr& data = moduleData->data;
    const ContextPtr& context = moduleData->context;
    if (moduleData->state && data) {
        if (context && !data->containsKey("emails"))
            data->addValue(context->objectWithKey("emails"), "emails");
        if (CirrantCallText::TokenStillValid(context))
            CirrantInternal::instance()->UpdatePlayerData(data, false);
    }
    CirrantInternal::Delegate()->OnUpdatingUserProfile(moduleData->state, moduleData->error, data,
                                                       context);
}

}  // namespace town
