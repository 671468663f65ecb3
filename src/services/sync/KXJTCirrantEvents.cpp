// The bridge's community-event calls, the resident feeding report and the ad signature check:
// each without a context reports to the community events.
#include <memory>
#include <string>
#include <utility>

#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantCommunityEventDelegate.h"
#include "backend/services/RewardSignatureService.h"
#include "backend/transport/CirrantDelegate.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "services/sync/KXJTAddCharacterFoodModule.h"
#include "services/sync/KXJTAquireEventGiftModule.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXJTGetEventValueModule.h"
#include "services/sync/KXJTResetEventValueModule.h"
#include "services/sync/KXJTSetEventValueModule.h"
#include "services/sync/KXJTValidateRewardSignatureModule.h"

namespace town {

namespace {

constexpr int32_t kInvalidParameter = -9;

// The request keys are also copied into the context, so that the reply handler can read them.
void Remember(const std::shared_ptr<CirrantContext>& context,
              const std::shared_ptr<CirrantValue>& value, const char* key) {
    if (value) context->setValue(value, key);
}

std::shared_ptr<CirrantDictionary> EventRequest(const std::shared_ptr<CirrantValue>& event_id) {
    auto data = std::make_shared<CirrantDictionary>();
    data->setValue(event_id, "eventDid");
    return data;
}

}  // namespace

bool KXJTCirrant::Authorized(const std::shared_ptr<CirrantContext>& context,
                             const std::string& module) {
    if (CirrantInternal::instance()->IsAuthorized()) return true;
    CallbackFailedModule(CirrantInternal::CreateInvalidAuthCodeError(), context, module);
    return false;
}

std::shared_ptr<CirrantContext> KXJTCirrant::DefaultEventContext() {
    auto context = std::make_shared<CirrantContext>("CommunityEvents");
    context->SetResponder(std::make_shared<CirrantCommunityEventDelegate>());
    return context;
}

void KXJTCirrant::CallbackFailedModule(const std::shared_ptr<CirrantError>& error,
                                       std::shared_ptr<CirrantContext> context,
                                       const std::string& moduleName) {
    if (!context) context = DefaultEventContext();
    std::shared_ptr<CirrantDelegate> receiver = context->Responder();
    if (!receiver) receiver = Cirrant::Delegate();
    if (receiver) receiver->OnComponentFinished(false, moduleName, error, nullptr, context);
}

void KXJTCirrant::SetEventValue(const std::shared_ptr<CirrantValue>& event_id,
                                const std::shared_ptr<CirrantValue>& event_value,
                                std::shared_ptr<CirrantContext> context) {
    const std::string module = KXJTSetEventValueModule::NAME;
    if (!context) context = DefaultEventContext();
    Remember(context, event_id, "eventDid");
    if (!Authorized(context, module)) return;
    auto data = EventRequest(event_id);
    data->setValue(event_value, "value");
    CirrantInternal::instance()->CallModule(module, data, std::move(context));
}

void KXJTCirrant::GetEventValue(const std::shared_ptr<CirrantValue>& event_id,
                                std::shared_ptr<CirrantContext> context) {
    CallEventModule(KXJTGetEventValueModule::NAME, event_id, std::move(context));
}

void KXJTCirrant::CallEventModule(const std::string& module,
                                  const std::shared_ptr<CirrantValue>& event_id,
                                  std::shared_ptr<CirrantContext> context) {
    if (!context) context = DefaultEventContext();
    Remember(context, event_id, "eventDid");
    if (!Authorized(context, module)) return;
    CirrantInternal::instance()->CallModule(module, EventRequest(event_id), std::move(context));
}

void KXJTCirrant::AquireEventGift(const std::shared_ptr<CirrantValue>& event_id,
                                  const std::shared_ptr<CirrantValue>& gift_id,
                                  int32_t purchaseCost, bool purchased,
                                  std::shared_ptr<CirrantContext> context) {
    const std::string module = KXJTAquireEventGiftModule::NAME;
    if (!context) context = DefaultEventContext();
    Remember(context, event_id, "eventDid");
    Remember(context, gift_id, "giftDid");
    context->setValue(std::make_shared<CirrantValue>(purchased), "purchased");
    context->setValue(std::make_shared<CirrantValue>(purchaseCost), "purchaseCost");
    if (!Authorized(context, module)) return;
    auto data = EventRequest(event_id);
    data->setValue(gift_id, "giftDid");
    // Only a gift bought with premium currency says so.
    if (purchased) data->setValue(std::make_shared<CirrantValue>(int32_t{1}), "purchased");
    CirrantInternal::instance()->CallModule(module, data, std::move(context));
}

void KXJTCirrant::ResetEventGifts(const std::shared_ptr<CirrantValue>& event_id,
                                  std::shared_ptr<CirrantContext> context) {
    CallEventModule(KXJTResetEventValueModule::NAME, event_id, std::move(context));
}

void KXJTCirrant::AddFoodToCharacter(const std::shared_ptr<CirrantValue>& value,
                                     const std::shared_ptr<CirrantValue>& characterDID, int32_t day,
                                     std::shared_ptr<CirrantContext> context) {
    const std::string module = KXJTAddCharacterFoodModule::NAME;
    if (!context) context = DefaultEventContext();
    Remember(context, value, "value");
    Remember(context, characterDID, "characterDid");
    if (!Authorized(context, module)) return;
    if (!value || !characterDID) {
        const char* missing = !value ? "value" : "characterDid";
        CallbackFailedModule(std::make_shared<CirrantError>(
                                 std::string("Invalid Parameter: ") + missing, kInvalidParameter),
                             context, module);
        return;
    }
    auto data = std::make_shared<CirrantDictionary>();
    data->setValue(value, "value");
    data->setValue(characterDID, "characterDid");
    if (day != -1 && !CirrantInternal::IsProductionMode())
        data->setValue(std::make_shared<CirrantValue>(day), "__day__");
    CirrantInternal::instance()->CallModule(module, data, std::move(context));
}

void KXJTCirrant::ValidateUpsightRewardSignature(const std::string& signatureData,
                                                 std::shared_ptr<CirrantContext> context) {
    const std::string module = KXJTValidateRewardSignatureModule::NAME;
    if (!context) context = DefaultEventContext();
    auto platform = std::make_shared<CirrantValue>(MVUtils::isAmazon() ? "amazon" : "googleplay");
    auto signature = std::make_shared<CirrantDictionary>(std::string_view(signatureData));
    context->setValue(platform, "platform");
    context->setValue(signature, "signatureData");
    if (!Authorized(context, module)) {
        // No reply will come: the pending reward is settled now, once. The failure reported to
        // the community-event delegate already settled it when that delegate has a manager.
        const bool settled =
            CirrantInternal::instance()->CommunityEventManager() &&
            dynamic_cast<CirrantCommunityEventDelegate*>(context->Responder().get()) != nullptr;
        RewardSignatureService* verdicts = ServiceRegistry<RewardSignatureService>::Installed();
        if (!settled && verdicts) verdicts->SignatureValidated(false);
        return;
    }
    auto data = std::make_shared<CirrantDictionary>();
    data->setValue(platform, "platform");
    data->setValue(signature, "signatureData");
    CirrantInternal::instance()->CallModule(module, data, std::move(context));
}

}  // namespace town
