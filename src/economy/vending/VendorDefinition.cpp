/*
 * Builds a vendor from its record, filling gaps with empty texts, empty lists and a default slot
 * count, so that only "did" has to be present.
 */
#include "economy/vending/VendorDefinition.h"

#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"

namespace town {

namespace {

std::string TextOf(const DictPtr& data, const char* key) {
    return MVUtils::LoadString(data, key).value_or("");
}

std::vector<int32_t> IntsOf(const DictPtr& data, const char* key) {
    std::vector<int32_t> out;
    // A missing list gives an empty vector. For "background_color" that is how a vendor without
    // its own colour appears.
    if (ListPtr list = MVUtils::TryLoadList(data, key, ListKind::Any)) {
        for (const Value& element : *list) out.push_back(MVUtils::LoadIntObjectHelper(element));
    }
    return out;
}

std::string Joined(const std::vector<int32_t>& dids) {
    std::string out;
    // The comma goes in front of every did but the first, so 4 and 7 give "4,7".
    for (int32_t did : dids) out += (out.empty() ? "" : ",") + std::to_string(did);
    return out;
}

}  // namespace

VendorDefinitionPtr VendorDefinition::FromDict(const DictPtr& data) {
    auto vendor = std::make_shared<VendorDefinition>();
    vendor->generalStock = IntsOf(data, "general_stock");
    vendor->specialStock = IntsOf(data, "special_stock");
    vendor->did = MVUtils::LoadInt(data, "did");
    vendor->sessionActionId = TextOf(data, "session_action_id");
    vendor->cancelButtonTexture = TextOf(data, "cancel_button_texture");
    vendor->titleTexture = TextOf(data, "title_texture");
    vendor->titleIconTexture = TextOf(data, "title_icon_texture");
    vendor->backgroundColor = IntsOf(data, "background_color");
    // The label is translated once, at load, and the result is stored; a later change of language
    // does not alter it.
    vendor->buttonLabel = Language::Get(TextOf(data, "button_label"));
    vendor->openSound = TextOf(data, "open_sound");
    vendor->closeSound = TextOf(data, "close_sound");
    vendor->music = MVUtils::TryLoadNullableString(data, "music");
    const Value* rush = data->Find("restock_cost");
    vendor->rushCost = rush ? Cost::FromObject(*rush) : nullptr;
    // A missing or null price becomes an empty Cost, so RushCost of a loaded vendor can be used
    // without a null check.
    if (!vendor->rushCost) vendor->rushCost = std::make_shared<Cost>();
    // Records built from the "Vendors" sheet carry no "stock_count", so those vendors get COUNT,
    // 12 slots.
    vendor->count = MVUtils::LoadInt(data, "stock_count", COUNT);
    return vendor;
}

std::string VendorDefinition::ToString() const {
    return "[VendorDefinition (did=" + std::to_string(did) + ", general=[" + Joined(generalStock) +
           "], special=[" + Joined(specialStock) + "], count=" + std::to_string(count) + ")]";
}

}  // namespace town
