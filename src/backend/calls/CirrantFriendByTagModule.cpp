/*
 * Runs an exchange of two requests: look up a user by name, then send the derived module's request
 * with the id found. The progress of one call lives in a CallState shared by the callbacks of its
 * requests, which is how StepReply knows which step a reply answers. A failure at either step ends
 * the call through Report; success of the second step is reported and then refreshes the friends
 * list.
 */
#include "backend/calls/CirrantFriendByTagModule.h"

#include <exception>
#include <utility>

#include "backend/accounts/CirrantUser.h"
#include "backend/calls/CirrantCallText.h"
#include "backend/calls/CirrantOwnReply.h"
#include "backend/calls/CirrantSearchUsersModule.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/ZCQueueTools.h"

namespace town {

void CirrantFriendByTagModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                          const ContextPtr& context) {
    auto call = std::make_shared<CallState>();
    // Kept in the call state because step 2 is sent from the reply handler, which is not given
    // data again.
    call->token = CirrantCallText::TextOf(data, "authToken");
    call->userName = CirrantCallText::TextOf(callData, "tag");
    auto part = std::make_shared<CirrantDictionary>(2);
    part->addValue(std::make_shared<CirrantValue>("tag"), "type");
    part->addValue(std::make_shared<CirrantValue>(call->userName), "value");
    SendStep(call, CirrantSearchUsersModule::kName, part, context);
}

void CirrantFriendByTagModule::SendStep(const CallStatePtr& call, const std::string& name,
                                        const DictionaryPtr& part, const ContextPtr& context) {
    auto action = std::make_shared<CirrantDictionary>(1);
    action->addValue(std::make_shared<CirrantValue>(call->token), "authToken");
    DictionaryPtr queued = CreateQueueCallData(CirrantCallText::Request(action, name, part),
                                               ModuleChannel(), context, true);
    // The callback below holds both the module and the call state, so they stay alive until the
    // reply arrives. shared_from_this needs the module to be owned by a shared_ptr already.
    std::shared_ptr<CirrantFriendByTagModule> self =
        std::static_pointer_cast<CirrantFriendByTagModule>(shared_from_this());
    // Has to be set before the push: it leads the reply to StepReply with this call's state,
    // whereas Web_Callback has no state to pass.
    queued->setValue(std::make_shared<ZCWebQueue::ZCWebCallbackObject>(
                         [self, call](State state, const ErrorPtr& error, const ObjectPtr& userData,
                                      const ObjectPtr& reply) {
                             return self->StepReply(call, state, error, userData, reply);
                         }),
                     "tcallback");
    PushCallData(queued, context);
}

bool CirrantFriendByTagModule::Web_Callback(State state, const ErrorPtr& error,
                                            const ObjectPtr& userData, const ObjectPtr& data) {
    return StepReply(nullptr, state, error, userData, data);
}

bool CirrantFriendByTagModule::StepReply(const CallStatePtr& call, State state,
                                         const ErrorPtr& error, const ObjectPtr& userData,
                                         const ObjectPtr& data) {
    if (state == State::Updated) return true;
    ContextPtr context = std::dynamic_pointer_cast<CirrantContext>(userData);
    DictionaryPtr reply;
    ErrorPtr failure;
    try {
        failure = CirrantOwnReply::Read(*this, state, error, data, reply);
        // A null call that came without an error must still fail, and setting failure here also
        // keeps the next line from reading call->step through a null pointer.
        if (!failure && !call) failure = std::make_shared<CirrantError>(kConnectionRequestFailure);
        if (!failure && call->step == 1) {
            DictionaryPtr found = CirrantOwnReply::Data(reply, failure);
            std::shared_ptr<CirrantArray<CirrantUser>> users;
            if (!failure && found)
                users = ZCQueueTools::ParseUsers(
                    std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
                        found->objectWithKey("users")),
                    true);
            // Catches an empty result before index 0 is read below.
            if (!failure && (!users || users->count() == 0))
                failure = std::make_shared<CirrantError>("No Users Found");
            if (!failure) {
                call->userId = users->objectAtIndex(0)->UserID();
                // Advanced before sending, so that the next reply skips this block. With users A
                // and B found, A's id is kept, step goes from 1 to 2, the second request is sent,
                // and its reply falls through to Report(true).
                call->step = 2;
                auto part = std::make_shared<CirrantDictionary>(1);
                part->addValue(std::make_shared<CirrantValue>(call->userId), "userId");
                SendStep(call, SecondStepName(), part, context);
                // Nothing is reported yet; the call ends with the reply to the second request.
                return true;
            }
        }
    } catch (const std::exception& e) {
        failure = CirrantOwnReply::Thrown(*this, e.what(), std::string());
    }
    // Reporting stays outside the try block, so an exception thrown by Report is not caught above
    // and reported a second time.
    if (failure) {
        Report(false, failure, nullptr, context);
        return false;
    }
    Report(true, nullptr, reply, context);
    CirrantInternal::instance()->UpdateFriendsListWithLastSettings(-1, -1, nullptr);
    return true;
}

}  // namespace town
