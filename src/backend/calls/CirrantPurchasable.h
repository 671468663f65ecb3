// One store product as the backend lists it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/data/CirrantObjectBase.h"

namespace town {

class CirrantDictionary;

class CirrantPurchasable : public CirrantObjectBase {
  public:
    using Text = std::optional<std::string>;

    // Reads one element of a product list; a missing text key reads as none.
    explicit CirrantPurchasable(const std::shared_ptr<CirrantDictionary>& product);
    std::string ToString() const override { return "CirrantPurchasable"; }

    const Text& ProductID() const { return mProductID; }
    const Text& Alias() const { return mAlias; }
    const Text& PriceTier() const { return mPriceTier; }
    const Text& Screenshot() const { return mScreenshot; }
    const Text& DisplayName() const { return mDisplayName; }
    int32_t Amount() const { return mAmount; }
    const Text& Description() const { return mDescription; }
    // -1 when "resourceType" is not a decimal integer.
    int32_t ResourceType() const { return mResourceType; }
    int32_t USDPrice() const { return mUSDPrice; }
    const Text& Texture() const { return mTexture; }

    // An integer value's low 32 bits; 0 for a value of any other kind or none.
    static int32_t IntegerOf(const std::shared_ptr<CirrantDictionary>& data, const char* key);
    // "resourceType" as a decimal integer; -1 and the log line when it does not parse.
    static int32_t ResourceTypeOf(const std::shared_ptr<CirrantDictionary>& data,
                                  const char* logLine);

  private:
    Text mProductID;
    Text mAlias;
    Text mPriceTier;
    Text mScreenshot;
    Text mDisplayName;
    int32_t mAmount = 0;
    Text mDescription;
    int32_t mResourceType = -1;
    int32_t mUSDPrice = 0;
    Text mTexture;
};

}  // namespace town
