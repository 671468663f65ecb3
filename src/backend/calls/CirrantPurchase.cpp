#include "backend/calls/CirrantPurchase.h"

#include <utility>

#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"

namespace town {

namespace {

CirrantPurchase::Text TextAt(const std::shared_ptr<CirrantDictionary>& data, const char* key) {
    auto value = data ? data->cirrantValue(key) : nullptr;
    return value ? CirrantValue::ToText(value) : std::nullopt;
}

// True only for the Boolean value true.
bool FlagAt(const std::shared_ptr<CirrantDictionary>& data, const char* key) {
    return data && CirrantValue::ToBool(data->cirrantValue(key));
}

}  // namespace

CirrantPurchase::CirrantPurchase(const std::shared_ptr<CirrantDictionary>& purchase,
                                 std::shared_ptr<CirrantPurchasable> purchasable)
    : CirrantObjectBase(IsType::Object),
      mPurchasable(std::move(purchasable)),
      mProductID(TextAt(purchase, "productId")),
      mDatetime(TextAt(purchase, "datetime")),
      mUpdateDatetime(TextAt(purchase, "updateDatetime")),
      mGift(FlagAt(purchase, "gift")),
      mValid(FlagAt(purchase, "valid")),
      mAmount(CirrantPurchasable::IntegerOf(purchase, "amount")),
      mResourceType(CirrantPurchasable::ResourceTypeOf(
          purchase, "CirrantPurchase: failed to parse resourceType as integer.")) {}

}  // namespace town
