// One store offer as the marketplace shows it: a plain record the screens read and write.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/AmountDictionary.h"
#include "foundation/Dictionary.h"

namespace town {

class KXMarketOffer {
  public:
    // From an offer dictionary of the catalog's "offers" list. "identity" and "cost" are
    // required; so is "display.default" when "display" is present (absent:
    // KeyNotFoundException). Without "display", the size, texture and material stay unset even
    // when "display.default" exists. Names and descriptions are localised.
    explicit KXMarketOffer(const DictPtr& offer);

    // The product code of the rewarded-video offer: premium currency for watching an advert,
    // sold by no store.
    static constexpr const char* REWARDED_VIDEO_CODE = "watchadd";
    bool IsRewardedVideo() const { return innerOffer && *innerOffer == REWARDED_VIDEO_CODE; }

    // Entity type word of the item; none when the offer names none.
    std::optional<std::string> type;
    int32_t identity = 0;
    // Set by the marketplace while the player may not buy the item yet.
    bool itemLocked = false;
    std::optional<std::string> itemName;
    std::optional<std::string> description;
    // The store product code ("code").
    std::optional<std::string> innerOffer;
    std::optional<std::string> material;
    std::optional<std::string> texture;
    std::optional<std::string> buttonTexture;
    // The price: did -> amount; never null.
    AmountMapPtr cost;
    // What a real-money offer grants; null when the offer has no "data".
    AmountMapPtr data;
    int32_t width = 0;
    int32_t height = 0;
    std::optional<std::string> resultType;
    int32_t microEventDID = -1;
    bool microEventOnly = false;
    bool isSaleItem = false;
    bool isNewItem = false;
    bool isLimitedItem = false;
    float salePercent = 0.0f;
};

using KXMarketOfferPtr = std::shared_ptr<KXMarketOffer>;

}  // namespace town
