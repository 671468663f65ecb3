/*
 * Passes each finished community-event request on, arguments unchanged, to the manager's handler
 * for its module name; the handler then updates the stored events or delivers the verdict on a
 * reward signature.
 */
#include "backend/services/CirrantCommunityEventDelegate.h"

#include "backend/core/CirrantInternal.h"
#include "backend/services/CirrantCommunityEventManager.h"

namespace town {

void CirrantCommunityEventDelegate::OnComponentFinished(bool success, const std::string& module,
                                                        const ErrorPtr& error,
                                                        const DictionaryPtr& data,
                                                        const ContextPtr& context) {
    const std::shared_ptr<CirrantCommunityEventManager>& manager =
        CirrantInternal::instance()->CommunityEventManager();
    // The manager is looked up when the result arrives; while there is none the result is dropped,
    // and the manager's subscribers do not hear of it.
    if (!manager) return;
    if (module == "setEventValue")
        manager->_HandleSetValueFinished(success, error, data, context);
    else if (module == "getEventValue")
        manager->_HandleGetValueFinished(success, error, data, context);
    else if (module == "acquireEventGift")
        manager->_HandleAquireGiftFinished(success, error, data, context);
    else if (module == "validateRewardSignature")
        manager->_HandleValidateUpsightRewardFinished(success, error, data, context);
}

}  // namespace town
