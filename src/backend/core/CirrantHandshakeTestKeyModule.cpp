/*
 * Takes the server's "finish" text from the second reply and starts the third step with it, adding
 * the session id that the first step stored in CirrantEncryption. A failed reply, a missing text
 * or a call that does not start ends the handshake.
 */
#include "backend/core/CirrantHandshakeTestKeyModule.h"

#include "backend/core/CirrantEncryption.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"

namespace town {

void CirrantHandshakeTestKeyModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    const ContextPtr context = moduleData->context;
    if (!moduleData->state) {
        FailWith(context, moduleData->error);
        return;
    }
    // The request writer escapes line breaks itself, so the text goes back unchanged.
    std::string finish = TextEntry(moduleData->data, "finish");
    // Also catches an entry that is not a plain value, as TextEntry gives empty text for it.
    if (finish.empty()) {
        FailCheck(context, "finish");
        return;
    }
    auto next = std::make_shared<CirrantDictionary>(2);
    next->addValue(std::make_shared<CirrantValue>(std::move(finish)), "finish");
    next->addValue(std::make_shared<CirrantValue>(CirrantEncryption::SID().value_or(std::string())),
                   "sid");
    if (!CirrantInternal::instance()->CallModule("handshake_pt3", next, context))
        FailCheck(context, "handshake_pt3");
}

}  // namespace town
