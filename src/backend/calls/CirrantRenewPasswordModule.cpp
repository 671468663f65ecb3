#include "backend/calls/CirrantRenewPasswordModule.h"

#include <memory>

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

void CirrantRenewPasswordModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    CirrantInternal::Delegate()->OnPasswordResetConfirmed(moduleData->state, moduleData->error);
}

}  // namespace town
