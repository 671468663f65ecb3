/*
 * Builds a crafting menu's settings from one content record and prints a short form of the result.
 * FromDict copies numbers, texts and lists field by field, keeping list order, and looks the
 * button label up in Language once, storing the finished text. Required texts fall back to an
 * empty string, while the icon and music stay optional.
 */
#include "economy/crafting/CraftingCookbook.h"

#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"

namespace town {

namespace {

std::string TextOf(const DictPtr& data, const char* key) {
    return MVUtils::LoadString(data, key).value_or("");
}

// Absent and null both give nullopt, but an empty string comes back as a present, empty value.
std::optional<std::string> OptionalText(const DictPtr& data, const char* key) {
    const Value* found = data->Find(key);
    if (!found || found->IsNull()) return std::nullopt;
    return found->AsString();
}

}  // namespace

CraftingCookbookPtr CraftingCookbook::FromDict(const DictPtr& data) {
    auto book = std::make_shared<CraftingCookbook>();
    book->identity = MVUtils::LoadInt(data, "id");
    for (const Value& did : *MVUtils::LoadList(data, "recipes", ListKind::Any))
        book->recipes.push_back(MVUtils::LoadIntObjectHelper(did));
    book->sessionActionId = TextOf(data, "session_action_id");
    book->cancelButtonTexture = TextOf(data, "cancel_button_texture");
    book->recipeSlotTexture = TextOf(data, "slot_texture");
    book->titleTexture = TextOf(data, "title_texture");
    book->titleIconTexture = TextOf(data, "title_icon_texture");
    for (const Value& part : *MVUtils::LoadList(data, "background_color", ListKind::Any))
        book->backgroundColor.push_back(MVUtils::LoadIntObjectHelper(part));
    book->buttonIcon = OptionalText(data, "button_icon");
    book->buttonLabel = Language::Get(TextOf(data, "button_label"));
    book->openSound = TextOf(data, "open_sound");
    book->closeSound = TextOf(data, "close_sound");
    book->music = OptionalText(data, "music");
    return book;
}

std::string CraftingCookbook::ToString() const {
    std::string dids;
    // The comma depends on dids still being empty, so recipes 3 and 7 print as "3,7" with no
    // leading comma.
    for (int32_t did : recipes) dids += (dids.empty() ? "" : ",") + std::to_string(did);
    return "[CraftingCookbook (id=" + std::to_string(identity) + ", recipes=[" + dids + "])]";
}

}  // namespace town
