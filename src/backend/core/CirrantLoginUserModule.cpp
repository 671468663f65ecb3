/*
 * Signs a player in on a per-call copy of the module, which carries the user name, password and
 * earlier credential state from the request to its reply. The base class builds and queues the
 * request. TakeReply stores the reply's data with the credentials, and HandleDelegateCallback
 * settles the shared CirrantPlayer::ValidCredentials flag before the delegates hear the outcome.
 */
#include "backend/core/CirrantLoginUserModule.h"

#include <memory>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

namespace {

// Gives an empty string both for a null dictionary and for an entry that has no text.
std::string Text(const std::shared_ptr<CirrantDictionary>& data, const char* key) {
    return data ? CirrantValue::ToText(data->cirrantValue(key)).value_or(std::string())
                : std::string();
}

}  // namespace

void CirrantLoginUserModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                        const ContextPtr& context) {
    auto call = std::make_shared<CirrantLoginUserModule>();
    call->encryptedCall = encryptedCall;
    call->userTag = Text(callData, "tag");
    call->userPassword = Text(callData, "password");
    // The entry is removed from the caller's own dictionary, because the base method writes every
    // field still in callData into the request text.
    if (callData && callData->containsKey(kPriorValidKey)) {
        auto prior = callData->cirrantValue(kPriorValidKey);
        call->priorValid = CirrantValue::ToBool(prior);
        callData->removeObjectWithKey(kPriorValidKey);
    }
    // The qualified name runs the base method on the copy; a plain virtual call would come back
    // here and recurse without end.
    call->CirrantUserActionModule::CallModule(data, callData, context);
}

bool CirrantLoginUserModule::Web_Callback_Handler(State state, const ErrorPtr& error,
                                                  const ObjectPtr& userData, const ObjectPtr& data,
                                                  bool updatePlayer) {
    // An Updated state returns before anything is touched, so the credentials and transportFault
    // keep their values.
    if (state == State::Updated) return true;
    // An error from the queue itself means no answer from the server: no reply, a time-out or
    // a server fault; the credentials were not refused.
    transportFault = error != nullptr;
    const bool success =
        CirrantModule::Web_Callback_Handler(state, error, userData, data, updatePlayer);
    // Cleared only after the base handler returns, since TakeReply reads both fields.
    userTag.clear();
    userPassword.clear();
    return success;
}

void CirrantLoginUserModule::TakeReply(const DictionaryPtr& result, const ContextPtr& context,
                                       bool updatePlayer) {
    (void)context;
    (void)updatePlayer;
    // A reply without data still gets a dictionary, so the credentials are stored either way.
    auto userData = result ? result : std::make_shared<CirrantDictionary>();
    userData->setValue(std::make_shared<CirrantValue>(userTag), "tag");
    userData->setValue(std::make_shared<CirrantValue>(userPassword), "password");
    CirrantInternal& core = *CirrantInternal::instance();
    core.UpdatePlayerData(userData, true);
    core.SetCirrantInternalData(userData);
}

void CirrantLoginUserModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    CirrantInternal& core = *CirrantInternal::instance();
    if (moduleData->state) {
        CirrantPlayer::ValidCredentials = true;
        if (core.Player()) core.Player()->Save();
    } else if (transportFault && priorValid && !CirrantPlayer::ValidCredentials) {
        // With priorValid true, a time-out sets the flag again, while a refusal without a queue
        // error leaves it as it is.
        CirrantPlayer::ValidCredentials = true;
    }
    CirrantInternal::Delegate()->OnAuthorize(moduleData->state, moduleData->error, core.Player(),
                                             moduleData->context);
    // A fresh sign-in fetches the player's own profile and the friend list.
    if (moduleData->state) {
        core.RetrieveUserProfile(std::string(), moduleData->context);
        Cirrant::UpdateFriendsListWithLastSettings(nullptr);
    }
}

}  // namespace town
