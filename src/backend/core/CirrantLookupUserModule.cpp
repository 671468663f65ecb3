/*
 * Judges a lookup by the absence of an error, not by the module data's state flag, and passes the
 * context on to the delegates.
 */
#include "backend/core/CirrantLookupUserModule.h"

#include "backend/core/CirrantInternal.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

void CirrantLookupUserModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    CirrantInternal::Delegate()->OnLookupUser(moduleData->error == nullptr, moduleData->error,
                                              moduleData->context);
}

}  // namespace town
