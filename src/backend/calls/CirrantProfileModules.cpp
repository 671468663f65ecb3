/*
 * Builds the requests of the profile and password calls and handles their replies. The CallModule
 * methods write the JSON text by hand and queue it; the reply handlers update the player data
 * where the call affects it and then tell the delegate. What a handler needs from its request
 * travels in the context. The two profile calls also record the token there and merge a reply into
 * the player data only while that token is still valid.
 */
#include "backend/calls/CirrantProfileModules.h"

#include <memory>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantUser.h"
#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "backend/transport/ZCQueueTools.h"

namespace town {

void CirrantRetrieveUserProfileModule::CallModule(const DictionaryPtr& data,
                                                  const DictionaryPtr& callData,
                                                  const ContextPtr& context) {
    // The mere presence of this key in the context later marks the reply as another user's and
    // keeps it out of the player data, so it must be set before the call is queued.
    if (context && callData && callData->containsKey("userId"))
        context->setValue(callData->objectWithKey("userId"), "userId");
    // Pairs with TokenStillValid, which is asked both by VerifyCallStillValid and again before the
    // merge.
    CirrantCallText::RecordToken(context);
    std::string text = "{\n" + CirrantCallText::ActionHeader(data, kName) + ",\n";
    // Edits the caller's dictionary, so it has to run before DataPart writes that dictionary out.
    CirrantCallText::StripIdentity(callData);
    text += CirrantCallText::DataPart(callData) + "\n}";
    PushCorePostDataToQueue(CirrantCallText::Form(std::move(text)), 0, context, false);
}

bool CirrantRetrieveUserProfileModule::VerifyCallStillValid(State, const ErrorPtr&,
                                                            const ObjectPtr& userData,
                                                            const ObjectPtr&) {
    return CirrantCallText::TokenStillValid(userData);
}

void CirrantRetrieveUserProfileModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    // Stays null when the reply has no data. Otherwise the delegate gets the user object whether
    // or not the data was merged into the player.
    std::shared_ptr<CirrantUser> user;
    const DictionaryPtr& data = moduleData->data;
    const ContextPtr& context = moduleData->context;
    if (data) {
        user = std::make_shared<CirrantUser>();
        user->SetUserData(data, false);
    }
    // Another user's profile, or one that arrives after the player changed, is not merged.
    if (data && CirrantCallText::TokenStillValid(context) &&
        !(context && context->containsKey("userId")))
        CirrantInternal::instance()->UpdatePlayerData(data, false);
    CirrantInternal::Delegate()->OnRetrieveUserProfile(moduleData->state, moduleData->error, user,
                                                       context);
}

void CirrantUpdateUserModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                         const ContextPtr& context) {
    (void)data;
    // Remembered because the reply may leave the emails out; the handler then puts these back.
    if (context && callData && callData->containsKey("emails"))
        context->setValue(callData->objectWithKey("emails"), "emails");
    CirrantCallText::RecordToken(context);
    // The token is read from callData here, so this has to come before StripIdentity removes it.
    std::string text =
        CirrantCallText::HandWrittenAction(kName, CirrantCallText::TextOf(callData, "authToken"));
    CirrantCallText::StripIdentity(callData);
    text += CirrantCallText::DataPart(callData) + "\n}";
    PushCorePostDataToQueue(CirrantCallText::Form(std::move(text)), 1, context, false);
}

bool CirrantUpdateUserModule::VerifyCallStillValid(State, const ErrorPtr&,
                                                   const ObjectPtr& userData, const ObjectPtr&) {
    return CirrantCallText::TokenStillValid(userData);
}

void CirrantUpdateUserModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    const DictionaryPtr& data = moduleData->data;
    const ContextPtr& context = moduleData->context;
    if (moduleData->state && data) {
        // Completes the reply with the emails that were sent, so that both the merge and the
        // delegate see them. A reply that has its own "emails" keeps them.
        if (context && !data->containsKey("emails"))
            data->addValue(context->objectWithKey("emails"), "emails");
        // An outdated token stops only the merge; the delegate is told of the result either way.
        if (CirrantCallText::TokenStillValid(context))
            CirrantInternal::instance()->UpdatePlayerData(data, false);
    }
    CirrantInternal::Delegate()->OnUpdatingUserProfile(moduleData->state, moduleData->error, data,
                                                       context);
}

void CirrantChangePasswordModule::CallModule(const DictionaryPtr& data,
                                             const DictionaryPtr& callData,
                                             const ContextPtr& context) {
    (void)data;
    auto passwords = std::make_shared<CirrantDictionary>(2);
    auto action = callData ? callData : std::make_shared<CirrantDictionary>();
    // Each value is copied before its key is removed, since afterwards action no longer has it.
    // The passwords then appear in the data part alone.
    for (const char* key : {"newPassword", "oldPassword"}) {
        passwords->addValue(action->objectWithKey(key), key);
        action->removeObjectWithKey(key);
    }
    action->removeObjectWithKey("gameId");
    // Taken from passwords because action has already lost the key. Without a context the call
    // still goes out, but its reply handler has nothing to store.
    if (context) context->setValue(passwords->objectWithKey("newPassword"), "password");
    std::string text =
        "{\n" +
        ZCQueueTools::CreateJsonMessage("action", kName, std::nullopt, action).value_or("") +
        ",\n" + CirrantCallText::DataPart(passwords) + "\n}";
    PushCorePostDataToQueue(CirrantCallText::Form(std::move(text)), 1, context, true);
}

void CirrantChangePasswordModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    const ContextPtr& context = moduleData->context;
    // A failed change must leave the stored password alone, so the update needs a true state as
    // well as the context that holds the new password.
    if (moduleData->state && context) {
        auto password = std::make_shared<CirrantDictionary>(1);
        password->addValue(context->objectWithKey("password"), "password");
        CirrantInternal::instance()->UpdatePlayerData(password, false);
    }
    CirrantInternal::Delegate()->OnPasswordChanged(moduleData->state, moduleData->error, context);
}

void CirrantResetPasswordModule::CallModule(const DictionaryPtr& data,
                                            const DictionaryPtr& callData,
                                            const ContextPtr& context) {
    (void)data;
    // Takes the name from the virtual ModuleName(), so a derived module that overrides it can send
    // its own action through this code. Neither data nor a token is put into the header here.
    std::string text = "{\n" + CirrantCallText::NameOnlyHeader(ModuleName()) + ",\n" +
                       CirrantCallText::DataPart(callData) + "\n}";
    PushCorePostDataToQueue(CirrantCallText::Form(std::move(text)), 0, context, false);
}

// Passes on just the state and error; a reset leaves the player data untouched.
void CirrantResetPasswordModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    CirrantInternal::Delegate()->OnPasswordReset(moduleData->state, moduleData->error);
}

// Reports through a callback of its own, so the delegate can tell the confirmation from the reset
// request.
void CirrantRenewPasswordModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    CirrantInternal::Delegate()->OnPasswordResetConfirmed(moduleData->state, moduleData->error);
}

}  // namespace town
