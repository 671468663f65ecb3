/*
 * Ends the handshake on the reply to its last step: success goes to EndHandshake without an error,
 * failure through FailWith.
 */
#include "backend/core/CirrantHandshakeFinishKeyModule.h"

#include "backend/core/CirrantInternal.h"

namespace town {

void CirrantHandshakeFinishKeyModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    if (!moduleData->state) {
        FailWith(moduleData->context, moduleData->error);
        return;
    }
    CirrantInternal::instance()->EndHandshake(moduleData->context, true, nullptr);
}

}  // namespace town
