#include "backend/calls/CirrantAddFriendModule.h"

#include <memory>

#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

namespace {

using List = CirrantArray<CirrantObjectBase>;

}  // namespace

void CirrantAddFriendModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                        const ContextPtr& context) {
    ContextPtr callContext = context ? context : std::make_shared<CirrantContext>();
    if (auto ids =
            callData ? std::dynamic_pointer_cast<List>(callData->objectWithKey("userId")) : nullptr;
        ids && ids->count() > 0) {
        // The caller's list is consumed as the requests go out.
        callData->setValue(ids->objectAtIndex(0), "userId");
        ids->removeObjectAtIndex(0);
        if (ids->count() > 0) callContext->setValue(ids, kPendingIdsKey);
    }
    PushCorePostDataToQueue(CirrantCallText::Request(data, kName, callData), ModuleChannel(),
                            callContext, true);
}

void CirrantAddFriendModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    const ContextPtr& context = moduleData->context;
    if (moduleData->state && context) {
        if (auto pending = std::dynamic_pointer_cast<List>(context->objectWithKey(kPendingIdsKey));
            pending && pending->count() > 0) {
            CirrantInternal::instance()->RequestFriendships(pending, context);
            return;
        }
    }
    CirrantInternal::Delegate()->OnRequestFriend(moduleData->state, moduleData->error,
                                                 moduleData->data, context);
    CirrantInternal::instance()->UpdateFriendsListWithLastSettings(-1, -1, nullptr);
}

}  // namespace town
