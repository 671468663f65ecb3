#include "backend/calls/CirrantRemoveFriendWithTagModule.h"

#include "backend/calls/CirrantRemoveFriendModule.h"
#include "backend/core/CirrantInternal.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

std::string CirrantRemoveFriendWithTagModule::SecondStepName() {
    return CirrantRemoveFriendModule::kName;
}

void CirrantRemoveFriendWithTagModule::Report(bool success, const ErrorPtr& error,
                                              const DictionaryPtr& data,
                                              const ContextPtr& context) {
    CirrantInternal::Delegate()->OnRemoveFriend(success, error, data, context);
}

}  // namespace town
