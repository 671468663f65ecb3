/*
 * Reads a tab's texts from a category dictionary and writes them out as JSON for debugging. The
 * constructor passes each key through a required or an optional reader, which differ only in how
 * they treat an absent key.
 */
#include "gui/toolkit/widgets/KXTabCategory.h"

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"

namespace town {

KXTabCategory::KXTabCategory(const DictPtr& cat)
    : name(RequiredText(cat, "name")),
      label(RequiredText(cat, "label")),
      type(OptionalText(cat, "type")),
      texture(OptionalText(cat, "display.material")) {}

std::optional<std::string> KXTabCategory::RequiredText(const DictPtr& cat, std::string_view key) {
    if (!cat) throw NullReferenceException("Object reference not set to an instance of an object.");
    // The result is dropped: the call is made for its exception, so an absent key fails while a
    // null value goes on to LoadString.
    cat->Get(key);  // absent: key not found
    return MVUtils::LoadString(cat, key);
}

std::optional<std::string> KXTabCategory::OptionalText(const DictPtr& cat, std::string_view key) {
    if (!cat) throw NullReferenceException("Object reference not set to an instance of an object.");
    if (!cat->ContainsKey(key)) return std::nullopt;
    return MVUtils::LoadString(cat, key);
}

std::string KXTabCategory::DebugText(const KXTabCategory& tab, const ListPtr& dids) {
    DictPtr out = Dictionary::Create();
    // The virtual getters are used, so a subclass's overrides show in the text.
    out->Set("name", tab.Name());
    out->Set("type", tab.Type());
    if (dids) out->Set("dids", dids);
    out->Set("texture", tab.Texture());
    out->Set("label", tab.Label());
    return Json::Write(Value(out));
}

}  // namespace town
