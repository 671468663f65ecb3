/*
 * Asks the backend for the links and turns its reply into a flat table of key to URL. CallModule
 * posts the request on the core queue; HandleDelegateCallback filters the "links" list and passes
 * the result to the address keeper, which merges and saves it.
 */
#include "backend/services/CirrantAddressKeeperModule.h"

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantAddressKeeper.h"
#include "backend/transport/ZCQueueTools.h"

namespace town {

void CirrantAddressKeeperModule::CallModule(const DictionaryPtr& data,
                                            const DictionaryPtr& callData,
                                            const ContextPtr& context) {
    std::optional<std::string> gameId = std::string();
    // The game id comes from data, while callData is the message's own content. Without data or an
    // id the message carries the empty text.
    if (data) gameId = CirrantValue::ToText(data->cirrantValue("gameId")).value_or("");
    PushCorePostDataToQueue(ZCQueueTools::CreateMessage(ModuleName(), gameId, callData),
                            ModuleChannel(), context, false);
}

void CirrantAddressKeeperModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    const std::shared_ptr<CirrantAddressKeeper>& keeper =
        CirrantInternal::instance()->AddressesKeeper();
    if (!keeper || !moduleData->data) return;
    auto links = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
        moduleData->data->objectWithKey("links"));
    if (!links) return;
    auto table = std::make_shared<CirrantDictionary>();
    for (int32_t i = 0; i < links->count(); ++i) {
        auto link = std::dynamic_pointer_cast<CirrantDictionary>(links->objectAtIndex(i));
        // An element that is not a dictionary is skipped, and the rest of the list still counts.
        if (!link) continue;
        const std::string key = CirrantValue::ToText(std::dynamic_pointer_cast<CirrantValue>(
                                                         link->objectWithKey("key")))
                                    .value_or("");
        const std::string url = CirrantValue::ToText(std::dynamic_pointer_cast<CirrantValue>(
                                                         link->objectWithKey("url")))
                                    .value_or("");
        // An entry without a key or URL is left out, so an empty URL in the reply cannot replace a
        // stored one.
        if (!key.empty() && !url.empty()) table->addValue(std::make_shared<CirrantValue>(url), key);
    }
    // A list without usable entries still passes an empty table: nothing changes in the keeper's
    // entries, but it saves again.
    keeper->SetAddressData(table);
}

}  // namespace town
