/*
 * Renames one key of the call data before sending it and forwards the reply's data to the delegate
 * unchanged.
 */
#include "backend/calls/CirrantMarkMessageReadModule.h"

#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

void CirrantMarkMessageReadModule::CallModule(const DictionaryPtr& data,
                                              const DictionaryPtr& callData,
                                              const ContextPtr& context) {
    if (callData) {
        // The rename is done in the caller's own dictionary, and ids holds the list while its old
        // key is removed. Passing the same dictionary again finds no "messages" and leaves
        // "messageIds" as it is.
        if (auto ids = callData->objectWithKey("messages")) {
            callData->removeObjectWithKey("messages");
            callData->addValue(ids, "messageIds");
        }
    }
    PushCorePostDataToQueue(CirrantCallText::Request(data, kName, callData), ModuleChannel(),
                            context, true);
}

void CirrantMarkMessageReadModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    CirrantInternal::Delegate()->OnMessageStateChanged(moduleData->state, moduleData->error,
                                                       moduleData->data);
}

}  // namespace town
