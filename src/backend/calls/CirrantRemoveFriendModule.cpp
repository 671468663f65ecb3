#include "backend/calls/CirrantRemoveFriendModule.h"

#include <memory>

#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

void CirrantRemoveFriendModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                           const ContextPtr& context) {
    (void)data;
    auto part = std::make_shared<CirrantDictionary>(1);
    if (callData) part->addValue(callData->objectWithKey("userId"), "userId");
    PushCorePostDataToQueue(CirrantCallText::Request(callData, kName, part), ModuleChannel(),
                            context, true);
}

void CirrantRemoveFriendModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    CirrantInternal::Delegate()->OnRemoveFriend(moduleData->state, moduleData->error,
                                                moduleData->data, moduleData->context);
}

}  // namespace town
