#include "backend/calls/CirrantRetrieveABCampaigndModule.h"

#include <memory>

#include "backend/calls/CirrantCallText.h"
#include "backend/calls/CirrantCampaign.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

namespace {

using List = CirrantArray<CirrantObjectBase>;

}  // namespace

void CirrantRetrieveABCampaigndModule::CallModule(const DictionaryPtr& data,
                                                  const DictionaryPtr& callData,
                                                  const ContextPtr& context) {
    (void)callData;
    std::string text = "{\n" + CirrantCallText::ActionHeader(data, kName) + "\n}";
    PushCorePostDataToQueue(CirrantCallText::Form(std::move(text)), 1, context, false);
}

void CirrantRetrieveABCampaigndModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    std::shared_ptr<List> campaigns;
    const DictionaryPtr& data = moduleData->data;
    auto list = moduleData->state && data
                    ? std::dynamic_pointer_cast<List>(data->objectWithKey("campaigns"))
                    : nullptr;
    if (list) {
        campaigns = std::make_shared<List>();
        std::shared_ptr<CirrantCampaign> current;
        for (int32_t i = 0; i < list->count(); ++i) {
            auto campaign = std::make_shared<CirrantCampaign>(
                std::dynamic_pointer_cast<CirrantDictionary>(list->objectAtIndex(i)));
            campaigns->addObject(campaign);
            if (campaign->CampaignType() == "content") current = campaign;
        }
        if (!current && campaigns->count() > 0)
            current = std::dynamic_pointer_cast<CirrantCampaign>(campaigns->objectAtIndex(0));
        if (current) CirrantInternal::Campaign = current;
    }
    CirrantInternal::Delegate()->OnRetrieveCampaign(moduleData->state, moduleData->error, campaigns,
                                                    moduleData->context);
}

}  // namespace town
