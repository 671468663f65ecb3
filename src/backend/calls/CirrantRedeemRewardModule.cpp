#include "backend/calls/CirrantRedeemRewardModule.h"

#include <memory>

#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

void CirrantRedeemRewardModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                           const ContextPtr& context) {
    std::string text = "{\n" + CirrantCallText::ActionHeader(data, kName) + ",\n";
    CirrantCallText::StripIdentity(callData);
    text += CirrantCallText::DataPart(callData) + "\n}";
    PushCorePostDataToQueue(CirrantCallText::Form(std::move(text)), 1, context, true);
}

void CirrantRedeemRewardModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    CirrantInternal::Delegate()->OnRedeemUserReward(moduleData->state, moduleData->error,
                                                    moduleData->data);
}

}  // namespace town
