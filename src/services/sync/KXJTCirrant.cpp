#include "services/sync/KXJTCirrant.h"

#include <utility>

#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantCommunityEventDelegate.h"
#include "backend/transport/CirrantDelegate.h"
#include "services/sync/KXJTAddCharacterFoodModule.h"

namespace town {

namespace {

constexpr int32_t kInvalidParameter = -9;

}  // namespace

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

void KXJTCirrant::AddFoodToCharacter(const std::shared_ptr<CirrantValue>& value,
                                     const std::shared_ptr<CirrantValue>& characterDID, int32_t day,
                                     std::shared_ptr<CirrantContext> context) {
    const std::string module = KXJTAddCharacterFoodModule::NAME;
    if (!context) context = DefaultEventContext();
    // The reply handler reads the request back from the context.
    if (value) context->setValue(value, "value");
    if (characterDID) context->setValue(characterDID, "characterDid");
    const std::shared_ptr<CirrantInternal>& core = CirrantInternal::instance();
    if (!core->IsAuthorized()) {
        CallbackFailedModule(CirrantInternal::CreateInvalidAuthCodeError(), context, module);
        return;
    }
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
    core->CallModule(module, data, std::move(context));
}

}  // namespace town
