/*
 * Sends the old and new password in the data part of the request and, once the call succeeds,
 * writes the new one into the player data. The context carries the new password from CallModule to
 * HandleDelegateCallback, so both must see the same one.
 */
#include "backend/calls/CirrantChangePasswordModule.h"

#include <memory>

#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "backend/transport/ZCQueueTools.h"

namespace town {

void CirrantChangePasswordModule::CallModule(const DictionaryPtr& data,
                                             const DictionaryPtr& callData,
                                             const ContextPtr& context) {
    (void)data;
    auto passwords = std::make_shared<CirrantDictionary>(2);
    // Edited in place when the caller gave one: its dictionary loses both passwords and "gameId".
    auto action = callData ? callData : std::make_shared<CirrantDictionary>();
    // The passwords are moved, not copied, because whatever stays in action is written into the
    // action part of the request below.
    for (const char* key : {"newPassword", "oldPassword"}) {
        passwords->addValue(action->objectWithKey(key), key);
        action->removeObjectWithKey(key);
    }
    action->removeObjectWithKey("gameId");
    if (context) context->setValue(passwords->objectWithKey("newPassword"), "password");
    std::string text =
        "{\n" +
        ZCQueueTools::CreateJsonMessage("action", kName, std::nullopt, action).value_or("") +
        ",\n" + CirrantCallText::DataPart(passwords) + "\n}";
    PushCorePostDataToQueue(CirrantCallText::Form(std::move(text)), 1, context, true);
}

void CirrantChangePasswordModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    const ContextPtr& context = moduleData->context;
    // Without a context there is no password to store, so the player data is left as it was, but
    // the delegate is still told.
    if (moduleData->state && context) {
        auto password = std::make_shared<CirrantDictionary>(1);
        password->addValue(context->objectWithKey("password"), "password");
        CirrantInternal::instance()->UpdatePlayerData(password, false);
    }
    CirrantInternal::Delegate()->OnPasswordChanged(moduleData->state, moduleData->error, context);
}

}  // namespace town
