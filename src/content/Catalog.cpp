/*
 * Builds the catalog dictionary from a database and indexes its offers for lookups by identity or
 * store code. The work is done whole in the constructor or, through Stepped and repeated
 * LoadNextStep calls, a limited number of rows at a time. Either way the order is categories, item
 * offers, real-money offers, index. Prices, texts and sale flags are then answered from the maps,
 * while names and market categories are read from catalogDict. A stepped catalog is complete only
 * once LoadNextStep has returned false.
 */
#include "content/Catalog.h"

#include <algorithm>

#include "content/Blueprint.h"
#include "content/CatalogBuild.h"
#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

const char* const kFailure = "Catalog could not be built: ";

bool ListsDid(const DictPtr& category, int32_t did) {
    const Value* dids = category ? category->Find("dids") : nullptr;
    if (!dids || !dids->IsList()) return false;
    for (const Value& listed : *dids->AsList()) {
        // A 32-bit did is exact as a double, so a larger listed integer is compared by value and
        // never narrowed into a false match.
        if (listed.IsInteger() && listed.NumberAsDouble() == did) return true;
    }
    return false;
}

// emplace leaves an existing entry untouched and reports it, so a repeated key raises an error
// instead of silently replacing the first value.
template <class Map, class V>
void AddOnce(Map& map, const typename Map::key_type& key, V&& value, const std::string& what) {
    if (!map.emplace(key, std::forward<V>(value)).second)
        throw ArgumentException(kFailure + what + " is given twice");
}

}  // namespace

Catalog::Catalog() : Catalog(DatabaseManager::Instance()) {}

Catalog::Catalog(const DatabaseManager& database) : database(&database) { LoadCatalog(); }

Catalog::Catalog(const DatabaseManager& database, size_t rowsPerStep)
    : database(&database), build(std::make_unique<Build>()) {
    // At least one row per step: with zero the loop in LoadNextStep would never run, and it would
    // return true forever.
    build->rowsPerStep = std::max<size_t>(rowsPerStep, 1);
}

// Defined here, where CatalogBuild.h is included, because deleting the Build held by the
// unique_ptr needs its full type.
Catalog::~Catalog() = default;

std::shared_ptr<Catalog> Catalog::Stepped(const DatabaseManager& database, size_t rowsPerStep) {
    return std::shared_ptr<Catalog>(new Catalog(database, rowsPerStep));
}

// Needed before each load, because AddOnce would refuse identities and codes left from an earlier
// one.
void Catalog::ClearIndexes() {
    costs.clear();
    sellCosts.clear();
    descriptions.clear();
    offersByCode.clear();
    premiumCodes.clear();
    canSell.clear();
    sellErrors.clear();
    failureReason.clear();
}

void Catalog::Fail() const { throw InvalidOperationException(kFailure + failureReason); }

void Catalog::LoadCatalog() {
    ClearIndexes();
    catalogDict = LoadCatalogFromSpread();
    if (!catalogDict) Fail();
    for (const Value& element : *MVUtils::LoadList(catalogDict, "offers", ListKind::Dictionary))
        IndexOffer(element.AsDictionary());
}

bool Catalog::LoadNextStep() {
    if (!build) return false;
    Build& b = *build;
    // The phases of LoadCatalog in its order; each row taken counts against the step.
    for (size_t left = b.rowsPerStep; left > 0;) {
        switch (b.phase) {
            case Build::Phase::Categories:
                ClearIndexes();
                b.pData = Dictionary::Create();
                b.pData->Set("type", "catalog");
                if (!LoadItemCategoriesFromSpread(b.pData)) Fail();
                b.sheet.emplace(*database, OfferSheet::kItemSheet, false);
                if (!OpenOfferSheet(*b.sheet, b.pData, true)) Fail();
                b.phase = Build::Phase::Items;
                // The whole category phase counts as one row, however many categories it reads.
                --left;
                break;
            case Build::Phase::Items: {
                size_t used = 0;
                if (!AddOfferRows(*b.sheet, left, used)) Fail();
                // used must not exceed left: both are unsigned, and a wrapped difference would let
                // the step run on far past its limit.
                left -= used;
                // Leaves the switch, not the loop. The phase stays Items, so the next round or the
                // next call goes on with the same sheet.
                if (!b.sheet->ended) break;
                b.sheet.emplace(*database, OfferSheet::kRealMoneySheet, true);
                // A failure here only ends the real-money offers early.
                b.phase = OpenOfferSheet(*b.sheet, b.pData, false) ? Build::Phase::RealMoney
                                                                   : Build::Phase::Index;
                break;
            }
            case Build::Phase::RealMoney: {
                size_t used = 0;
                const bool added = AddOfferRows(*b.sheet, left, used);
                left -= used;
                // A failure and the end of the sheet lead to the same place, and the offers
                // already added stay in the catalog.
                if (!added || b.sheet->ended) b.phase = Build::Phase::Index;
                break;
            }
            case Build::Phase::Index: {
                catalogDict = b.pData;
                const ListPtr offers =
                    MVUtils::LoadList(catalogDict, "offers", ListKind::Dictionary);
                // b.indexed keeps the place between calls. With 100 rows per step and 250 offers
                // left to index, full steps take 100, 100 and 50, and the third returns false.
                for (; left > 0 && b.indexed < offers->Count(); --left, ++b.indexed)
                    IndexOffer((*offers)[b.indexed].AsDictionary());
                if (b.indexed < offers->Count()) break;
                // Destroys the object b refers to, so nothing may touch b after this line.
                build.reset();
                return false;
            }
        }
    }
    return true;
}

void Catalog::IndexOffer(const DictPtr& offer) {
    // A price given twice for one identity is overwritten by the later offer, whereas a repeated
    // can_sell, description or code below raises an error.
    LoadCostsHelper(costs, offer, "cost");
    LoadCostsHelper(sellCosts, offer, "sell_cost");
    const int32_t identity = MVUtils::LoadInt(offer, "identity");
    const std::string which = "offer " + std::to_string(identity);
    if (offer->ContainsKey("can_sell")) {
        AddOnce(canSell, identity, MVUtils::LoadBool(offer, "can_sell"), which);
        // Looked at only beside "can_sell"; a "sell_error" without it is not indexed.
        if (offer->ContainsKey("sell_error")) {
            AddOnce(sellErrors, identity, MVUtils::LoadString(offer, "sell_error").value_or(""),
                    which);
        }
    }
    if (offer->ContainsKey("description")) {
        AddOnce(descriptions, identity, MVUtils::LoadString(offer, "description").value_or(""),
                which);
    }
    if (offer->ContainsKey("code")) {
        const std::string code = MVUtils::LoadString(offer, "code").value_or("");
        AddOnce(offersByCode, code, offer, "store code '" + code + "'");
        // Reached only when AddOnce accepted the code, so the list holds each code once, in offer
        // order.
        premiumCodes.push_back(code);
    }
}

DictPtr Catalog::LoadCatalogFromSpread() {
    DictPtr pData = Dictionary::Create();
    pData->Set("type", "catalog");
    // Stops at the first failure: the item offers are not loaded when the categories fail.
    if (!LoadItemCategoriesFromSpread(pData) || !LoadItemIdentitiesFromSpread(pData))
        return nullptr;
    // A failure here only ends the real-money offers early.
    LoadIAPIdentitiesFromSpread(pData);
    return pData;
}

void Catalog::LoadCostsHelper(std::unordered_map<int32_t, CostPtr>& costsDict,
                              const DictPtr& offerDict, const char* key) {
    const Value* entry = offerDict->Find(key);
    // An offer without this price gets no entry, and GetCostHelper then returns null for it.
    if (!entry) return;
    costsDict[MVUtils::LoadInt(offerDict, "identity")] = Cost::FromDict(entry->AsDictionary());
}

CostPtr Catalog::GetCost(int32_t did) const { return GetCostHelper(costs, did); }

CostPtr Catalog::GetSellCost(int32_t did) const { return GetCostHelper(sellCosts, did); }

CostPtr Catalog::GetCostHelper(const std::unordered_map<int32_t, CostPtr>& dict, int32_t did) {
    auto it = dict.find(did);
    if (it == dict.end() || !it->second) return nullptr;
    // A copy: callers prorate and add to prices, which must not change the catalog's.
    return std::make_shared<Cost>(*it->second);
}

std::optional<std::string> Catalog::GetDescription(int32_t did) const {
    auto it = descriptions.find(did);
    if (it == descriptions.end()) return std::nullopt;
    return it->second;
}

bool Catalog::CanSell(int32_t did) const {
    auto it = canSell.find(did);
    // An offer that said nothing about selling counts as not sellable.
    return it != canSell.end() && it->second;
}

std::optional<std::string> Catalog::SellError(int32_t did) const {
    auto it = sellErrors.find(did);
    if (it == sellErrors.end()) return std::nullopt;
    return it->second;
}

DictPtr Catalog::GetOfferByCode(const std::string& code) const {
    auto it = offersByCode.find(code);
    return it == offersByCode.end() ? nullptr : it->second;
}

void Catalog::GetNameAndTypeForDID(int32_t nDID, std::optional<std::string>& sName,
                                   std::optional<std::string>& sType) const {
    // Both results stay empty strings when no offer has this identity. Once one is found, either
    // may become nullopt, for a missing "type" or "name".
    sName = std::string();
    sType = std::string();
    std::optional<std::string> typeWord = std::string();
    const Value* market = catalogDict->Find("market");
    for (const Value& element : *MVUtils::LoadList(catalogDict, "offers", ListKind::Dictionary)) {
        DictPtr offer = element.AsDictionary();
        if (MVUtils::LoadInt(offer, "identity") != nDID) continue;
        sType = offer->ContainsKey("type") ? MVUtils::LoadString(offer, "type") : std::nullopt;

        if (market && market->IsList()) {
            for (const Value& entry : *market->AsList()) {
                DictPtr category = entry.AsDictionary();
                if (!ListsDid(category, nDID)) continue;
                // The category name only stands in for a type the offer lacks or leaves empty.
                if ((!sType || sType->empty()) && category->ContainsKey("name"))
                    sType = MVUtils::LoadString(category, "name");
                if (category->ContainsKey("type")) typeWord = MVUtils::LoadString(category, "type");
                // The first category that lists the did decides; later ones are not looked at.
                break;
            }
        }

        std::shared_ptr<Blueprint> blueprint = EntityManager::GetBlueprint(typeWord, nDID, true);
        // The search goes on to a later offer with the same identity. If none leads to a
        // blueprint, sName stays empty and sType keeps what the last match gave.
        if (!blueprint) continue;
        sName = blueprint->Invariable().ContainsKey("name")
                    ? blueprint->Invariable().Item("name").AsNullableString()
                    : std::nullopt;
        return;
    }
}

std::string Catalog::ConvertTypeToDeltaDNAType(const std::optional<std::string>& sType) {
    if (!sType || sType->empty()) return std::string();
    static const std::pair<const char*, const char*> kNames[] = {
        {"buildings", "Characters"},       {"buildings_no_resident", "Buildings"},
        {"production_buildings", "Shops"}, {"trees", "Trees"},
        {"decorations", "Decorations"},    {"rmt", "Jelly_And_Coins"},
    };
    for (const auto& [category, analytics] : kNames) {
        if (*sType == category) return analytics;
    }
    // A type outside the table is returned unchanged, so "trees" becomes "Trees" but an unlisted
    // word stays as it is.
    return *sType;
}

std::vector<KXMarketCategoryPtr> Catalog::MarketCategories() const {
    std::vector<KXMarketCategoryPtr> out;
    for (const Value& element : *MVUtils::LoadList(catalogDict, "market", ListKind::Dictionary)) {
        DictPtr category = element.AsDictionary();
        // Only the presence of "dids" is tested, so a category with an empty list is kept. Dropped
        // categories make the result shorter than the market list, and positions in the two may
        // differ.
        if (category && !category->ContainsKey("dids")) {
            MVUtils::WarningLog("Market category " +
                                MVUtils::LoadString(category, "name").value_or("") +
                                " has no offers");
            continue;
        }
        out.push_back(std::make_shared<KXMarketCategory>(category));
    }
    return out;
}

}  // namespace town
