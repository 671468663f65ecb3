/*
 * Applies an invitation code and, once that succeeds, follows up with a friend request to the
 * player who owns it. Web_Callback first gathers everything it needs from the reply, then reports
 * one result to the delegate, and only then starts the request.
 */
#include "backend/calls/CirrantApplyInviteCodeModule.h"

#include <exception>
#include <memory>

#include "backend/calls/CirrantCallText.h"
#include "backend/calls/CirrantOwnReply.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

void CirrantApplyInviteCodeModule::CallModule(const DictionaryPtr& data,
                                              const DictionaryPtr& callData,
                                              const ContextPtr& context) {
    PushCorePostDataToQueue(CirrantCallText::Request(data, kName, callData), ModuleChannel(),
                            context, true);
}

bool CirrantApplyInviteCodeModule::Web_Callback(State state, const ErrorPtr& error,
                                                const ObjectPtr& userData, const ObjectPtr& data) {
    if (state == State::Updated) return true;
    ContextPtr context = std::dynamic_pointer_cast<CirrantContext>(userData);
    DictionaryPtr applied;
    std::string owner;
    ErrorPtr failure;
    // Only the reading is guarded. An exception here becomes the failure reported below, while one
    // thrown by a delegate handler is not caught and so cannot cause a second OnApplyInviteCode.
    try {
        DictionaryPtr reply;
        failure = CirrantOwnReply::Read(*this, state, error, data, reply);
        if (!failure) applied = CirrantOwnReply::Data(reply, failure);
        auto profile =
            applied
                ? std::dynamic_pointer_cast<CirrantDictionary>(applied->objectWithKey("profile"))
                : nullptr;
        // A reply without "profile" leaves owner empty; that is no failure, it only means no
        // friend request follows.
        owner = CirrantCallText::TextOf(profile, "userId");
    } catch (const std::exception& e) {
        failure = CirrantOwnReply::Thrown(*this, e.what(), std::string());
    }
    if (failure) {
        CirrantInternal::Delegate()->OnApplyInviteCode(false, failure, nullptr, context);
        return false;
    }
    CirrantInternal::Delegate()->OnApplyInviteCode(true, nullptr, applied, context);
    // Only the owner's id is known here, so the other two texts stay empty. The request shares the
    // context the delegate has just been given.
    if (!owner.empty())
        CirrantInternal::instance()->RequestFriendship(std::string(), std::string(), owner,
                                                       context);
    return true;
}

}  // namespace town
