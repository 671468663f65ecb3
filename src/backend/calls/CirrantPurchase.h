// One purchase of the player, with its product when the product list knows it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/calls/CirrantPurchasable.h"

namespace town {

class CirrantPurchase : public CirrantObjectBase {
  public:
    using Text = std::optional<std::string>;

    CirrantPurchase(const std::shared_ptr<CirrantDictionary>& purchase,
                    std::shared_ptr<CirrantPurchasable> purchasable);
    std::string ToString() const override { return "CirrantPurchase"; }

    const std::shared_ptr<CirrantPurchasable>& Purchasable() const { return mPurchasable; }
    const Text& ProductID() const { return mProductID; }
    const Text& Datetime() const { return mDatetime; }
    const Text& UpdateDatetime() const { return mUpdateDatetime; }
    bool Gift() const { return mGift; }
    bool Valid() const { return mValid; }
    int32_t Amount() const { return mAmount; }
    int32_t ResourceType() const { return mResourceType; }

  private:
    std::shared_ptr<CirrantPurchasable> mPurchasable;
    Text mProductID;
    Text mDatetime;
    Text mUpdateDatetime;
    bool mGift = false;
    bool mValid = false;
    int32_t mAmount = 0;
    int32_t mResourceType = -1;
};

}  // namespace town
