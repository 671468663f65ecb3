/*
 * Works through a list of ids as a chain in which each successful reply starts the next request.
 * CallModule sends the first id and parks the rest in the context, and HandleDelegateCallback
 * passes that remainder on with the same context. The delegate hears nothing until the list runs
 * out or a request fails.
 */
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
    // The waiting ids travel in the context, so one is made even when the caller passes none.
    ContextPtr callContext = context ? context : std::make_shared<CirrantContext>();
    if (auto ids =
            callData ? std::dynamic_pointer_cast<List>(callData->objectWithKey("userId")) : nullptr;
        ids && ids->count() > 0) {
        // The caller's list is consumed as the requests go out, in the caller's order (the
        // list's own removal would move the last id to the front).
        callData->setValue(ids->objectAtIndex(0), "userId");
        // The head was read above, so it may be overwritten: [a, b, c] becomes [b, c, c], and
        // dropping the last entry leaves [b, c].
        for (int32_t i = 1; i < ids->count(); ++i)
            ids->setObjectAtIndex(ids->objectAtIndex(i), i - 1);
        ids->removeObjectAtIndex(ids->count() - 1);
        if (ids->count() > 0) callContext->setValue(ids, kPendingIdsKey);
    }
    // Must follow the block above, since the text is built from callData, whose "userId" is by now
    // a single id.
    PushCorePostDataToQueue(CirrantCallText::Request(data, kName, callData), ModuleChannel(),
                            callContext, true);
}

void CirrantAddFriendModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    const ContextPtr& context = moduleData->context;
    // A failed reply skips this block, so the ids still waiting are not sent.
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
