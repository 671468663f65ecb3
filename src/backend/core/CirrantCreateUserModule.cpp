/*
 * Registers a user and carries the password and tag that were sent through to the stored player.
 * CallModule saves both in the context before the base class takes the call, TakeReply reads them
 * back and passes them to UpdatePlayerData, and HandleDelegateCallback reports the outcome. The
 * context is the link between these steps, so the same one has to reach all three.
 */
#include "backend/core/CirrantCreateUserModule.h"

#include <memory>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

namespace {

std::string Text(const std::shared_ptr<CirrantDictionary>& data, const char* key) {
    return data ? CirrantValue::ToText(data->cirrantValue(key)).value_or(std::string())
                : std::string();
}

}  // namespace

void CirrantCreateUserModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                         const ContextPtr& context) {
    // A key that callData lacks leaves the context's entry as it was.
    if (context && callData) {
        for (const char* key : {"password", "tag"})
            if (auto value = callData->cirrantValue(key)) context->setValue(value, key);
    }
    CirrantUserActionModule::CallModule(data, callData, context);
}

void CirrantCreateUserModule::TakeReply(const DictionaryPtr& result, const ContextPtr& context,
                                        bool updatePlayer) {
    (void)updatePlayer;
    // A null result is replaced by an empty dictionary, so the sent tag and password still reach
    // the player data.
    auto userData = result ? result : std::make_shared<CirrantDictionary>();
    std::string tag = Text(userData, "newtag");
    // A tag in the reply wins over the one sent: with "newtag" "b" and a sent "a", "b" is stored.
    if (tag.empty()) tag = Text(context, "tag");
    if (!tag.empty()) userData->setValue(std::make_shared<CirrantValue>(tag), "tag");
    const std::string password = Text(context, "password");
    if (!password.empty()) userData->setValue(std::make_shared<CirrantValue>(password), "password");
    CirrantInternal::instance()->UpdatePlayerData(userData, true);
}

void CirrantCreateUserModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    CirrantInternal& core = *CirrantInternal::instance();
    const ContextPtr& context = moduleData->context;
    // Without data a "tregister" call falls through to the failure path below, so HandleLogin gets
    // non-null data.
    if (moduleData->data && context && context->containsKey("tregister")) {
        CirrantPlayer::ValidCredentials = true;
        core.GenerateInviteCode();
        core.HandleLogin(CirrantLoginType::Cirrant, moduleData->state, moduleData->error,
                         moduleData->data, context);
        return;
    }
    // A reply without data counts as a failure.
    const bool success = moduleData->state && moduleData->data != nullptr;
    CirrantPlayer::ValidCredentials = success;
    CirrantInternal::Delegate()->OnRegisterUser(success, moduleData->error, core.Player(), context);
}

}  // namespace town
