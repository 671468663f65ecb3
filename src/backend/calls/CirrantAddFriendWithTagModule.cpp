/*
 * Fills in the two points the by-tag base class leaves open: the second step is an ordinary friend
 * request, and the outcome is reported through OnRequestFriend.
 */
#include "backend/calls/CirrantAddFriendWithTagModule.h"

#include "backend/calls/CirrantAddFriendModule.h"
#include "backend/core/CirrantInternal.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

std::string CirrantAddFriendWithTagModule::SecondStepName() {
    return CirrantAddFriendModule::kName;
}

void CirrantAddFriendWithTagModule::Report(bool success, const ErrorPtr& error,
                                           const DictionaryPtr& data, const ContextPtr& context) {
    CirrantInternal::Delegate()->OnRequestFriend(success, error, data, context);
}

}  // namespace town
