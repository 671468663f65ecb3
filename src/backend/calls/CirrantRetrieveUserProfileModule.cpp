/*
 * Requests a user profile and reports it to the delegate as a new CirrantUser. The context links
 * request and reply: CallModule stores the requested user id and the player's token in it, and the
 * callback reads them to decide whether the data may also be merged into the player.
 */
#include "backend/calls/CirrantRetrieveUserProfileModule.h"

#include <memory>

#include "backend/accounts/CirrantUser.h"
#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

void CirrantRetrieveUserProfileModule::CallModule(const DictionaryPtr& data,
                                                  const DictionaryPtr& callData,
                                                  const ContextPtr& context) {
    // The callback takes the mere presence of "userId" in the context as the sign of a requested
    // user. It is noted here before StripIdentity works on callData.
    if (context && callData && callData->containsKey("userId"))
        context->setValue(callData->objectWithKey("userId"), "userId");
    // Has to come before the call is queued, since both the validity check and the callback
    // compare against this token.
    CirrantCallText::RecordToken(context);
    std::string text = "{\n" + CirrantCallText::ActionHeader(data, kName) + ",\n";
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
    std::shared_ptr<CirrantUser> user;
    const DictionaryPtr& data = moduleData->data;
    const ContextPtr& context = moduleData->context;
    if (data) {
        // Built from any reply with data, even one that is not merged into the player. Without
        // data the delegate gets a null user.
        user = std::make_shared<CirrantUser>();
        user->SetUserData(data, false);
    }
    // Another user's profile, or one that arrives after the player changed, is not merged.
    if (data && CirrantCallText::TokenStillValid(context) &&
        !(context && context->containsKey("userId")))
        CirrantInternal::instance()->UpdatePlayerData(data, false);
    // Comes after the merge, so a handler that looks at the player finds the new profile data
    // already there.
    CirrantInternal::Delegate()->OnRetrieveUserProfile(moduleData->state, moduleData->error, user,
                                                       context);
}

}  // namespace town
