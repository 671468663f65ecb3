/*
 * Takes the invitation code out of the reply's data and passes it to the delegate with the state
 * and error, as an empty text when there is no data or no text under that key.
 */
#include "backend/calls/CirrantGenerateInviteCodeModule.h"

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

void CirrantGenerateInviteCodeModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    std::string code;
    if (moduleData->data)
        code = CirrantValue::ToText(moduleData->data->cirrantValue("invitationCode"))
                   .value_or(std::string());
    CirrantInternal::Delegate()->OnRetrieveInvitationCode(moduleData->state, moduleData->error,
                                                          code);
}

}  // namespace town
