/*
 * Turns the "coupons" entry of a reply into a list of coupon objects and hands it to the delegate
 * with the state and error. Entries that lack an id or a receipt are dropped.
 */
#include "backend/calls/CirrantCheckRewardModule.h"

#include <memory>

#include "backend/calls/CirrantCallText.h"
#include "backend/calls/CirrantCoupon.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

namespace {

using List = CirrantArray<CirrantObjectBase>;

}  // namespace

void CirrantCheckRewardModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    // Stays null when the reply has no "coupons", while an entry without a usable coupon gives an
    // empty list, so the delegate can tell the two apart.
    std::shared_ptr<List> coupons;
    const DictionaryPtr& data = moduleData->data;
    if (std::shared_ptr<CirrantObjectBase> entry =
            data ? data->objectWithKey("coupons") : nullptr) {
        auto list = std::dynamic_pointer_cast<List>(entry);
        // A single coupon may come without a list around it; it is wrapped in a list of one so
        // that the loop below handles both shapes.
        if (!list) {
            list = std::make_shared<List>(1);
            list->addObject(entry);
        }
        coupons = std::make_shared<List>();
        for (int32_t i = 0; i < list->count(); ++i) {
            auto element = std::dynamic_pointer_cast<CirrantDictionary>(list->objectAtIndex(i));
            const std::string id = CirrantCallText::TextOf(element, "coupon");
            const std::string receipt = CirrantCallText::TextOf(element, "receipt");
            if (!id.empty() && !receipt.empty())
                coupons->addObject(std::make_shared<CirrantCoupon>(id, receipt));
        }
    }
    CirrantInternal::Delegate()->OnCheckUserRewards(moduleData->state, moduleData->error, coupons);
}

}  // namespace town
