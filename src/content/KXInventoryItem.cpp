#include "content/KXInventoryItem.h"

#include <algorithm>
#include <locale>
#include <mutex>
#include <stdexcept>

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/DeviceFacts.h"

namespace town {

namespace {

// The system locale of a device locale name ("de_DE" -> "de_DE.UTF-8"), made once per name;
// none when the system lacks its data.
std::optional<std::locale> CollationLocale(const std::string& deviceLocale) {
    static std::mutex mutex;
    static std::string cachedName;
    static std::optional<std::locale> cached;
    static bool resolved = false;
    std::lock_guard lock(mutex);
    if (resolved && cachedName == deviceLocale) return cached;
    cached.reset();
    const std::string names[] = {
        deviceLocale.find('.') == std::string::npos ? deviceLocale + ".UTF-8" : deviceLocale,
        deviceLocale};
    for (const std::string& name : names) {
        if (name.empty()) continue;
        try {
            cached.emplace(name.c_str());
            break;
        } catch (const std::runtime_error&) {
            // not installed on this system: try the next form
        }
    }
    cachedName = deviceLocale;
    resolved = true;
    return cached;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// Upper to lower and lower to upper: orders lower case first among otherwise equal texts.
char Swapped(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return c;
}

int32_t Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

template <class Map>
int32_t CompareMapped(const std::string& a, const std::string& b, Map map) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(map(a[i]));
        const auto y = static_cast<unsigned char>(map(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int32_t CompareNames(const std::string& a, const std::string& b) {
    if (std::optional<std::locale> locale = CollationLocale(platform::DeviceFacts::Locale())) {
        const auto& collate = std::use_facet<std::collate<char>>(*locale);
        return Sign(collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size()));
    }
    if (int32_t primary = CompareMapped(a, b, Lower)) return primary;
    return CompareMapped(a, b, Swapped);
}

}  // namespace

KXInventoryItem::KXInventoryItem(EntityPtr entity, AssociatedEntities associatedEntities,
                                 std::optional<std::string> type, std::optional<std::string> name,
                                 std::optional<std::string> description,
                                 std::optional<std::string> filename, bool isDiscardable,
                                 std::optional<std::string> movieFileName)
    : entity(std::move(entity)),
      associatedEntities(std::move(associatedEntities)),
      itemType(std::move(type)),
      displayName(std::move(name)),
      iconFilename(std::move(filename)),
      discardable(isDiscardable),
      description(std::move(description)),
      movieFileName(std::move(movieFileName)) {}

int32_t KXInventoryItem::CompareTo(const KXInventoryItem& rhs) const {
    return CompareNames(Language::Get(displayName.value_or("")),
                        Language::Get(rhs.displayName.value_or("")));
}

std::string KXInventoryItem::ToString() const {
    DictPtr out = Dictionary::Create();
    out->Set("entity.did", entity ? Value(entity->DefinitionId()) : Value());
    out->Set("itemType", itemType);
    out->Set("displayName", displayName);
    out->Set("iconFilename", iconFilename);
    out->Set("description", description);
    out->Set("discardable", discardable);
    out->Set("movieFileName", movieFileName);
    return Json::Write(Value(out));
}

}  // namespace town
