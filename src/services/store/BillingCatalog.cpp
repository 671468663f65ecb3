/*
 * Reads one JSON product table and hands the same rows to the Google and the Amazon billing layer,
 * so both list the same products. The rows are gathered in two local lists first and handed over
 * only at the end, so a failed read leaves both catalogs as they were.
 */
#include "services/store/BillingCatalog.h"

#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "platform/services/AmazonPurchasing.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/GoogleBilling.h"

namespace town {

namespace {

// A value that is not a string becomes an empty text instead of an error, so a price written as
// the number 4.99 rather than "4.99" comes out blank.
std::string TextOf(const DictPtr& entry, const char* key) {
    const Value& value = entry->Get(key);
    return value.IsString() ? value.AsString() : std::string();
}

}  // namespace

bool BillingCatalog::Install(const std::string& contentRoot) {
    const std::optional<std::string> path = platform::FileSystem::JoinInside(contentRoot, kFile);
    const std::optional<std::string> text =
        path ? platform::FileSystem::ReadAllText(*path) : std::nullopt;
    Value table;
    if (!text || !Json::TryParse(*text, table) || !table.IsDictionary()) {
        MVUtils::WarningLog("No billing product table at " + path.value_or(kFile));
        return false;
    }
    const Value& products = table.AsDictionary()->Get("products");
    if (!products.IsList()) return false;
    std::vector<platform::GoogleBilling::Product> google;
    std::vector<platform::AmazonPurchasing::Product> amazon;
    for (const Value& item : products.AsList()->Items()) {
        if (!item.IsDictionary()) continue;
        const DictPtr entry = item.AsDictionary();
        const std::string id = TextOf(entry, "productId");
        // The id is the only field a row must have: of three rows with one lacking its productId,
        // two reach each store, even if their titles or prices are blank.
        if (id.empty()) continue;
        const std::string title = TextOf(entry, "title");
        const std::string price = TextOf(entry, "price");
        const std::string description = TextOf(entry, "description");
        google.push_back({id, title, price, description});
        amazon.push_back({id, title, price, description});
    }
    platform::GoogleBilling::SetCatalog(std::move(google));
    platform::AmazonPurchasing::SetCatalog(std::move(amazon));
    return true;
}

void BillingCatalog::InstallUnlessListed() {
    // Install fills both catalogs together, so Google's list is the one looked at. After a failed
    // Install it is still empty, and the next call reads the file again.
    if (platform::GoogleBilling::Catalog().empty())
        Install(platform::Folders::ApplicationDataPath());
}

}  // namespace town
