/*
 * Orders inventory items by localised name, either by comparing two texts directly or by making
 * keys whose bytes sort the same way. Both paths take their collator from CollatorFor, which keeps
 * one per process for the last locale asked for. Without a collator, CompareTexts uses byte order
 * and SortKeyOf returns the raw text, so the two still agree. Keys made under different locales do
 * not compare with each other, so keys sorted together must come from one locale.
 */
#include "content/KXInventoryItem.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/DeviceFacts.h"

namespace town {

namespace {

// A collator closed when the cache lets go of it.
struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using CollatorHandle = std::unique_ptr<UCollator, CollatorCloser>;

// The collator of the device's locale, opened once per locale name (opening one costs far more
// than a comparison); ICU's root order when it knows nothing of that locale.
UCollator* CollatorFor(const std::string& deviceLocale) {
    // The lock covers the lookup and replacement of the statics below. The cache owns the
    // collator: callers must not close the returned pointer, and a call with another locale name
    // replaces it.
    static std::mutex mutex;
    static std::string cachedName;
    static CollatorHandle cached;
    static bool resolved = false;
    std::lock_guard lock(mutex);
    // The flag tells an unused cache from a filled one: cachedName starts empty, so an empty
    // locale name would otherwise match at once and return null. A failed opening is remembered
    // too and not retried for the same name.
    if (resolved && cachedName == deviceLocale) return cached.get();
    UErrorCode status = U_ZERO_ERROR;
    cached.reset(ucol_open(deviceLocale.c_str(), &status));
    if (U_FAILURE(status) || !cached) {
        // ICU calls do nothing when handed a status that already holds an error, so it is cleared
        // before the second attempt.
        status = U_ZERO_ERROR;
        cached.reset(ucol_open("", &status));
        if (U_FAILURE(status)) cached.reset();
    }
    cachedName = deviceLocale;
    resolved = true;
    return cached.get();
}

// Byte order stands in only when ICU cannot open even its root order.
int32_t ByteOrder(const std::string& a, const std::string& b) {
    // compare may return a value of any size; only its sign is kept.
    const int result = a.compare(b);
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

// The key of one text under the collator; wide is scratch space kept between calls.
std::string SortKeyOf(UCollator* collator, const std::string& text, std::u16string& wide) {
    if (!collator) return text;
    UErrorCode status = U_ZERO_ERROR;
    // UTF-16 never needs more units than UTF-8 needs bytes: a two-byte letter becomes one unit and
    // a four-byte character two. The extra unit leaves room for the terminator.
    wide.resize(text.size() + 1);
    int32_t length = 0;
    u_strFromUTF8(reinterpret_cast<UChar*>(wide.data()), static_cast<int32_t>(wide.size()), &length,
                  text.data(), static_cast<int32_t>(text.size()), &status);
    // Not UTF-8: its bytes are its key.
    if (U_FAILURE(status)) return text;
    const auto* chars = reinterpret_cast<const UChar*>(wide.data());
    // A first guess at the key size: 10 units give 10 * 3 + 16 = 46 bytes.
    std::string key(static_cast<size_t>(length) * 3 + 16, '\0');
    int32_t needed =
        ucol_getSortKey(collator, chars, length, reinterpret_cast<uint8_t*>(key.data()),
                        static_cast<int32_t>(key.size()));
    // ucol_getSortKey returns the full size needed even when the buffer is too small, so one
    // resize and a second call are enough.
    if (needed > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<size_t>(needed));
        needed = ucol_getSortKey(collator, chars, length, reinterpret_cast<uint8_t*>(key.data()),
                                 static_cast<int32_t>(key.size()));
    }
    // The key ends with a terminating zero byte, which never orders anything.
    key.resize(needed > 0 ? static_cast<size_t>(needed - 1) : 0);
    return key;
}

}  // namespace

std::string KXInventoryItem::MakeSortKey(const std::string& text) {
    std::u16string wide;
    return SortKeyOf(CollatorFor(platform::DeviceFacts::Locale()), text, wide);
}

// The result matches texts index by index. One wide buffer serves the whole batch, so it grows
// only for a text longer than those before it.
std::vector<std::string> KXInventoryItem::MakeSortKeys(const std::vector<std::string>& texts) {
    UCollator* collator = CollatorFor(platform::DeviceFacts::Locale());
    std::u16string wide;
    std::vector<std::string> keys;
    keys.reserve(texts.size());
    for (const std::string& text : texts) keys.push_back(SortKeyOf(collator, text, wide));
    return keys;
}

int32_t KXInventoryItem::CompareTexts(const std::string& a, const std::string& b) {
    UCollator* collator = CollatorFor(platform::DeviceFacts::Locale());
    if (!collator) return ByteOrder(a, b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                         static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status)) return ByteOrder(a, b);
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

std::string KXInventoryItem::LocalisedName() const {
    return Language::Get(displayName.value_or(""));
}

// The initialisers follow the members' declared order, not the parameters' order. Several
// neighbouring parameters share one type, so swapped arguments would still compile.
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

// Both names are looked up again at each call, which is why sorting many items is cheaper with
// MakeSortKeys.
int32_t KXInventoryItem::CompareTo(const KXInventoryItem& rhs) const {
    return CompareTexts(LocalisedName(), rhs.LocalisedName());
}

// The associated entities are left out of the text.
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
