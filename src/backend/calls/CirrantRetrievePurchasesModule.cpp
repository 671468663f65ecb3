/*
 * Fetches the player's purchases and pairs each with its product from the shared product map. The
 * map is filled by the product module, so it has to be loaded before the reply is handled. The
 * callback also sums the product prices into the static TotalMoneySpent, which is set before the
 * delegate is called.
 */
#include "backend/calls/CirrantRetrievePurchasesModule.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "backend/calls/CirrantCallText.h"
#include "backend/calls/CirrantPurchase.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

namespace {

using List = CirrantArray<CirrantObjectBase>;

}  // namespace

void CirrantRetrievePurchasesModule::CallModule(const DictionaryPtr& data,
                                                const DictionaryPtr& callData,
                                                const ContextPtr& context) {
    PushCorePostDataToQueue(
        CirrantCallText::Form(CirrantCallText::HandWrittenRequest(kName, data, callData)), 1,
        context, false);
}

void CirrantRetrievePurchasesModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    // Reset first, so a reply without a purchase list leaves 0 and not the sum of an earlier call.
    TotalMoneySpent = 0;
    // Summed wide, so that prices near the 32-bit limits cannot wrap the total.
    int64_t total = 0;
    std::vector<std::shared_ptr<CirrantPurchase>> purchases;
    const DictionaryPtr& data = moduleData->data;
    auto list = data ? std::dynamic_pointer_cast<List>(data->objectWithKey("purchases")) : nullptr;
    for (int32_t i = 0; list && i < list->count(); ++i) {
        auto element = std::dynamic_pointer_cast<CirrantDictionary>(list->objectAtIndex(i));
        const std::string id = CirrantCallText::TextOf(element, "productId");
        // An id missing from the map gives a null product: the purchase is still listed, but adds
        // nothing to the total. A product bought twice is counted twice.
        auto product = std::dynamic_pointer_cast<CirrantPurchasable>(
            CirrantInternal::Purchasables()->objectWithKey(id));
        purchases.push_back(std::make_shared<CirrantPurchase>(element, product));
        if (product) total += product->USDPrice();
    }
    // Two prices of 1500000000 sum to 3000000000, which is held at 2147483647.
    TotalMoneySpent = static_cast<int32_t>(std::clamp<int64_t>(
        total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    CirrantInternal::Delegate()->OnRetrievePurchases(moduleData->state, moduleData->error,
                                                     purchases, moduleData->context);
}

}  // namespace town
