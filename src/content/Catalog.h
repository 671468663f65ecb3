// The store catalog: item and real-money offers with their categories, indexed by did and code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/Cost.h"
#include "content/KXMarketCategory.h"
#include "foundation/Dictionary.h"

namespace town {

class DatabaseManager;

// Built once from the sheets "ItemCategories", "ItemIdentities" and "IAPIdentities" and never
// changed afterwards. The catalog dictionary holds "type" = "catalog", one list of category
// dictionaries per category type ("market", "inventory", ...) and "offers" (item offers, then
// real-money offers, each in sheet order); the offer loaders add each shown offer's did to the
// "dids" of the market category its "category name" names (exact, case-sensitive). The did
// keys of amounts, "3" (coins) and "2" (premium currency), are fixed texts.
//
// Sheet columns (integers from the row that "id" names, texts from the walked row):
//   ItemCategories: i_id, i_micro event did, i_event only; s_category type, s_name,
//     s_item type, s_label, s_display material
//   ItemIdentities: i_id, i_item did, i_micro event did, i_show in store, i_event only,
//     i_sale banner, i_new banner, f_sale percent, i_limitedbanner, i_cost gold, i_cost jelly,
//     i_cost special did, i_cost special amount, i_sell cost gold, i_sell cost jelly,
//     i_can sell, i_display width, i_display height; s_category name, s_can't sell text,
//     s_description, s_type, s_name, s_display model type, s_display default texture
//   IAPIdentities: i_id, i_iap did, i_gold amount, i_jelly amount, i_display width,
//     i_display height; s_category name, s_description, s_type, s_name, s_result type,
//     s_iap code, s_display model type, s_display default texture
class Catalog {
  public:
    // From the game's database (DatabaseManager::Instance()).
    Catalog();
    // From the given database; nothing else is read, and the loaders read it again when called
    // later. Missing or empty "ItemCategories" or
    // "ItemIdentities", no "market" category type, or a shown item offer whose category is no
    // market category: an InvalidOperationException "Catalog could not be built: " + reason.
    // A second offer of one did with "can_sell" or "description", or a repeated store code: an
    // ArgumentException. Real-money offers after a missing or failing "IAPIdentities" row are
    // left out.
    explicit Catalog(const DatabaseManager& database);
    ~Catalog();

    // The same build spread over calls, as the content load makes it: Stepped gives an empty
    // catalog, and each LoadNextStep adds at most rowsPerStep rows (the categories sheet counts
    // as one; then item rows, real-money rows, offers indexed) and is false once the catalog is
    // complete. Its failures are the constructor's, raised by the call that meets them.
    static std::shared_ptr<Catalog> Stepped(const DatabaseManager& database,
                                            size_t rowsPerStep = ROWS_PER_STEP);
    bool LoadNextStep();
    // Rows per LoadNextStep in the content load: a few milliseconds of a phone's frame.
    static constexpr size_t ROWS_PER_STEP = 400;

    // Builds the catalog dictionary and indexes its offers.
    void LoadCatalog();
    // The catalog dictionary; null when the categories or the item offers cannot be read (the
    // reason is kept for LoadCatalog's error).
    DictPtr LoadCatalogFromSpread();
    // Each adds one sheet's entries to pData; false when the sheet is missing or empty, there
    // is no "market" list (offer sheets) or an offer names no market category.
    bool LoadItemCategoriesFromSpread(const DictPtr& pData);
    bool LoadItemIdentitiesFromSpread(const DictPtr& pData);
    bool LoadIAPIdentitiesFromSpread(const DictPtr& pData);
    // When the offer has key: costsDict[offer's "identity"] = Cost::FromDict of it (replacing).
    static void LoadCostsHelper(std::unordered_map<int32_t, CostPtr>& costsDict,
                                const DictPtr& offerDict, const char* key);

    // The catalog dictionary itself, shared: readers must not change it.
    const DictPtr& CatalogDict() const { return catalogDict; }
    // A copy of the purchase price, or null when the did has none. A real-money offer has an
    // empty price.
    CostPtr GetCost(int32_t did) const;
    // A copy of the sell proceeds, or null.
    CostPtr GetSellCost(int32_t did) const;
    static CostPtr GetCostHelper(const std::unordered_map<int32_t, CostPtr>& dict, int32_t did);
    std::optional<std::string> GetDescription(int32_t did) const;
    // False for a did without a can-sell flag (every real-money offer).
    bool CanSell(int32_t did) const;
    // The text shown instead of selling, or none.
    std::optional<std::string> SellError(int32_t did) const;
    // The offer with that store product code (shared), or null.
    DictPtr GetOfferByCode(const std::string& code) const;
    // Every store product code, in offer order.
    const std::vector<std::string>& PremiumCodes() const { return premiumCodes; }

    // The blueprint name and a category type of a did: for each offer of the did in order, its
    // "type" (none when absent), else the name of the first market category listing the did;
    // that category's "type" picks the blueprint's type word (empty when it has none). The
    // first offer whose blueprint exists gives sName (its invariable "name") and ends the
    // search. Both start empty; a did of no offer leaves them so.
    void GetNameAndTypeForDID(int32_t nDID, std::optional<std::string>& sName,
                              std::optional<std::string>& sType) const;
    // The analytics name of a category name: "buildings" -> "Characters",
    // "buildings_no_resident" -> "Buildings", "production_buildings" -> "Shops", "trees" ->
    // "Trees", "decorations" -> "Decorations", "rmt" -> "Jelly_And_Coins"; any other text
    // unchanged; none or empty gives the empty text.
    static std::string ConvertTypeToDeltaDNAType(const std::optional<std::string>& sType);

    // A KXMarketCategory for each dictionary of the "market" list, in order. A category that no
    // offer was placed in (no "dids") is skipped with the warning "Market category <name> has
    // no offers".
    std::vector<KXMarketCategoryPtr> MarketCategories() const;

  private:
    // An offer sheet being walked, and the stepped build in progress.
    struct OfferSheet;
    struct Build;

    Catalog(const DatabaseManager& database, size_t rowsPerStep);
    void ClearIndexes();
    // Starts walking an offer sheet into pData's "offers"; false when the sheet is missing or
    // empty or there is no "market" list (the reason kept when `required`).
    bool OpenOfferSheet(OfferSheet& sheet, const DictPtr& pData, bool required);
    // Adds at most `limit` rows of the sheet (sheet.ended once it is walked); false when a row
    // names no market category. `used` counts the rows taken.
    bool AddOfferRows(OfferSheet& sheet, size_t limit, size_t& used);
    bool AddItemOffer(OfferSheet& sheet);
    bool AddRealMoneyOffer(OfferSheet& sheet);
    // Adds one offer of the catalog dictionary to the indexes.
    void IndexOffer(const DictPtr& offer);
    [[noreturn]] void Fail() const;

    // Appends did to the "dids" of the first market category named categoryName; false (with
    // the reason kept) when there is none.
    bool PlaceInMarket(const ListPtr& market, int32_t did,
                       const std::optional<std::string>& categoryName, bool fatal);

    // Read by the loaders; it must outlive their calls.
    const DatabaseManager* database;
    DictPtr catalogDict;
    std::unordered_map<int32_t, CostPtr> costs;
    std::unordered_map<int32_t, CostPtr> sellCosts;
    std::unordered_map<int32_t, std::string> descriptions;
    std::unordered_map<std::string, DictPtr> offersByCode;
    std::vector<std::string> premiumCodes;
    std::unordered_map<int32_t, bool> canSell;
    std::unordered_map<int32_t, std::string> sellErrors;
    // Why LoadCatalogFromSpread gave null.
    std::string failureReason;
    // Null unless a stepped build is under way.
    std::unique_ptr<Build> build;
};

using CatalogPtr = std::shared_ptr<Catalog>;

}  // namespace town
