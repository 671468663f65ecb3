/*
 * Uploads a game session and, for a persistent one, stores the returned session id in the player's
 * public data. CallModule makes a new module object for each call and queues the request through
 * it, so the reply meets the right mPersistent. The token recorded in the context is checked again
 * when the reply is merged and when it is reported. The profile update is started last, after the
 * delegate has been told.
 */
#include "backend/calls/CirrantSaveSessionModule.h"

#include <memory>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/calls/CirrantCallText.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

namespace {

// Must equal the text CirrantSession gives for PersistantOneWay, or such saves are not recognised
// as persistent.
constexpr const char* kPersistent = "persistent-one-way";

}  // namespace

void CirrantSaveSessionModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                          const ContextPtr& context) {
    auto call = std::make_shared<CirrantSaveSessionModule>();
    // The new object starts with its own defaults, so this setting has to be carried over by hand.
    call->encryptedCall = encryptedCall;
    std::string text = "{\n" + CirrantCallText::ActionHeader(data, kName) + ",\n";
    CirrantCallText::StripIdentity(callData);
    auto session = std::make_shared<CirrantDictionary>(4);
    // The session type is read only together with "custom"; a call without "custom" is not treated
    // as persistent.
    if (callData && callData->containsKey("custom")) {
        session->addValue(callData->objectWithKey("custom"), "custom");
        const std::string type = CirrantCallText::TextOf(callData, "sessionType");
        session->addValue(std::make_shared<CirrantValue>(type), "sessionType");
        call->mPersistent = type == kPersistent;
    }
    // The id wins over the label: with both present, just "gameSessionId" is sent.
    if (callData && callData->containsKey("gameSessionId"))
        session->addValue(callData->objectWithKey("gameSessionId"), "gameSessionId");
    else if (callData && callData->containsKey("label"))
        session->addValue(callData->objectWithKey("label"), "label");
    text += "\"data\":" + session->ToJsonString() + "}\n";
    CirrantCallText::RecordToken(context);
    DictionaryPtr queued =
        call->CreateQueueCallData(CirrantCallText::Form(std::move(text)), 0, context, true);
    // The mark has to be on the queued data before PushCallData hands it over.
    if (context && context->containsKey("trIOff"))
        queued->setValue(std::make_shared<CirrantValue>(1), "trIOff");
    call->PushCallData(queued, context);
}

bool CirrantSaveSessionModule::VerifyCallStillValid(State state, const ErrorPtr& error,
                                                    const ObjectPtr& userData,
                                                    const ObjectPtr& data) {
    (void)state;
    (void)error;
    (void)data;
    return CirrantCallText::TokenStillValid(userData);
}

void CirrantSaveSessionModule::TakeReply(const DictionaryPtr& result, const ContextPtr& context,
                                         bool updatePlayer) {
    // The base class still handles the reply; a stale token only turns the merge off.
    CirrantModule::TakeReply(result, context,
                             updatePlayer && CirrantCallText::TokenStillValid(context));
}

void CirrantSaveSessionModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    // Data is required for success, so the recording step below can read moduleData->data without
    // a null check.
    bool success = moduleData->state && moduleData->data != nullptr;
    const ContextPtr& context = moduleData->context;
    // A reply for a player who has since signed out or changed fails without an error.
    if (success && !VerifyCallStillValid(State::Finished, nullptr, context, nullptr))
        success = false;
    CirrantInternal& core = *CirrantInternal::instance();
    std::shared_ptr<CirrantDictionary> custom;
    // Decided once, before the delegate runs, so the steps before and after that call agree.
    const bool recordSession = mPersistent && success && core.Player();
    if (recordSession) {
        const std::shared_ptr<CirrantPlayer>& player = core.Player();
        custom = player->CustomData();
        bool created = false;
        if (!custom) {
            custom = std::make_shared<CirrantDictionary>();
            created = true;
        }
        auto publicData =
            std::dynamic_pointer_cast<CirrantDictionary>(custom->objectWithKey("public"));
        if (!publicData) {
            publicData = std::make_shared<CirrantDictionary>();
            custom->setValue(publicData, "public");
            created = true;
        }
        // A reply without an id leaves the one already stored.
        if (moduleData->data->containsKey("gameSessionId")) {
            publicData->setValue(std::make_shared<CirrantValue>(
                                     CirrantCallText::TextOf(moduleData->data, "gameSessionId")),
                                 "gameSessionId");
        }
        // Needed when either dictionary was made here, as the player's data does not hold it yet.
        // The merge wraps it under "custom", the key it has in the user data.
        if (created) {
            auto merge = std::make_shared<CirrantDictionary>(1);
            merge->addValue(custom, "custom");
            player->SetUserData(merge, false);
        }
    }
    // The delegate hears the result of the save before the profile update below is started with
    // the same context.
    CirrantInternal::Delegate()->OnSavingSessionData(success, moduleData->error, moduleData->data,
                                                     context);
    if (recordSession)
        Cirrant::UpdateUserProfile(std::shared_ptr<CirrantDictionary>(), custom, context);
}

}  // namespace town
