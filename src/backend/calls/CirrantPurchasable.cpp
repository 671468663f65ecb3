#include "backend/calls/CirrantPurchasable.h"

#include <charconv>

#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"

namespace town {

namespace {

CirrantPurchasable::Text TextAt(const std::shared_ptr<CirrantDictionary>& data, const char* key) {
    auto value = data ? data->cirrantValue(key) : nullptr;
    return value ? CirrantValue::ToText(value) : std::nullopt;
}

}  // namespace

CirrantPurchasable::CirrantPurchasable(const std::shared_ptr<CirrantDictionary>& product)
    : CirrantObjectBase(IsType::Object),
      mProductID(TextAt(product, "productId")),
      mAlias(TextAt(product, "alias")),
      mPriceTier(TextAt(product, "priceTier")),
      mScreenshot(TextAt(product, "screenshotName")),
      mDisplayName(TextAt(product, "displayName")),
      mAmount(IntegerOf(product, "amount")),
      mDescription(TextAt(product, "description")),
      mResourceType(
          ResourceTypeOf(product, "CirrantPurchasable: failed to parse resourceType as integer.")),
      mUSDPrice(IntegerOf(product, "usdPrice")),
      mTexture(TextAt(product, "screenshotName")) {}

int32_t CirrantPurchasable::IntegerOf(const std::shared_ptr<CirrantDictionary>& data,
                                      const char* key) {
    auto value = data ? data->cirrantValue(key) : nullptr;
    return value && value->Type() == IsType::Int ? static_cast<int32_t>(value->IntVal()) : 0;
}

int32_t CirrantPurchasable::ResourceTypeOf(const std::shared_ptr<CirrantDictionary>& data,
                                           const char* logLine) {
    const std::string text = TextAt(data, "resourceType").value_or(std::string());
    int32_t parsed = 0;
    const char* end = text.data() + text.size();
    auto [at, error] =
        std::from_chars(text.data() + (!text.empty() && text[0] == '+'), end, parsed);
    if (text.empty() || error != std::errc() || at != end) {
        CirrantDebug::Log(logLine);
        return -1;
    }
    return parsed;
}

}  // namespace town
