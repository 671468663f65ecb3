/*
 * Turns one catalog offer into a flat record, reading each field once at construction. The helpers
 * Text, Localised and Flag check for a key before loading it, so an absent optional field becomes
 * null or false instead of failing. Required fields are read without that check.
 */
#include "content/KXMarketOffer.h"

#include <string_view>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"

namespace town {

namespace {

std::optional<std::string> Text(const DictPtr& offer, std::string_view key) {
    if (!offer->ContainsKey(key)) return std::nullopt;
    return MVUtils::LoadString(offer, key);
}

// An absent key stays null and is not looked up in Language, so callers can tell it from an empty
// text.
std::optional<std::string> Localised(const DictPtr& offer, std::string_view key) {
    std::optional<std::string> text = Text(offer, key);
    if (text) text = Language::Get(*text);
    return text;
}

// The key check comes first, so LoadBool is not called for an absent flag.
bool Flag(const DictPtr& offer, std::string_view key) {
    return offer->ContainsKey(key) && MVUtils::LoadBool(offer, key);
}

}  // namespace

KXMarketOffer::KXMarketOffer(const DictPtr& offer) {
    if (!offer)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    identity = MVUtils::LoadInt(offer, "identity");
    cost = AmountDictionary::FromJSONDict(offer->Get("cost").AsDictionary());

    type = Text(offer, "type");
    itemName = Localised(offer, "name");
    description = Localised(offer, "description");
    innerOffer = Text(offer, "code");
    resultType = Text(offer, "result_type");
    // Without this key the map pointer stays null, which differs from an empty map.
    if (offer->ContainsKey("data"))
        data = AmountDictionary::FromJSONDict(offer->Get("data").AsDictionary());
    buttonTexture = Text(offer, "button_texture");

    if (offer->ContainsKey("micro_event_did"))
        microEventDID = MVUtils::LoadInt(offer, "micro_event_did");
    microEventOnly = Flag(offer, "event_only");
    isSaleItem = Flag(offer, "sale_banner");
    isNewItem = Flag(offer, "new_banner");
    isLimitedItem = Flag(offer, "limited_banner");
    if (offer->ContainsKey("sale_percent")) salePercent = MVUtils::LoadFloat(offer, "sale_percent");

    if (offer->ContainsKey("display")) {
        DictPtr display = MVUtils::LoadDict(offer, "display");
        width = MVUtils::LoadInt(display, "width");
        height = MVUtils::LoadInt(display, "height");
        // Looked up on offer, not on display; texture and material then come from this dictionary,
        // while the size came from display.
        DictPtr defaults = offer->Get("display.default").AsDictionary();
        if (!defaults)
            throw NullReferenceException("Object reference not set to an instance of an object.");
        texture = Text(defaults, "texture");
        material = Text(defaults, "material");
    }
}

}  // namespace town
