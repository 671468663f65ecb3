// The vendor content (definitions and sellable items) and the live offers of each vendor building.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "economy/vending/VendingInstance.h"
#include "economy/vending/VendorDefinition.h"
#include "economy/vending/VendorStock.h"
#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"
#include "platform/services/Random.h"

namespace town {

class DatabaseManager;
class VendingDecorator;

class VendingManager {
  public:
    // Slot number -> offer.
    using SlotTable = std::map<int32_t, VendingInstancePtr>;

    static constexpr uint64_t DEFAULT_RESTOCK_PERIOD = 3600;
    static constexpr uint64_t DEFAULT_SPECIAL_PERIOD = 86400;
    static constexpr const char* VENDORS_SHEET = "Vendors";
    static constexpr const char* STOCK_SHEET = "VendingStock";
    static constexpr const char* VENDING_PATH = "Vending";

    // Seeds its own generator from the shared random source, then loads "Vendors" and
    // "VendingStock" of the game's database (or of the one given).
    VendingManager();
    explicit VendingManager(const DatabaseManager& database);

    // The records of each sheet, in walk order; null when the sheet is missing or empty.
    static ListPtr GetVendorDataFromSpread(const DatabaseManager& database);
    static ListPtr GetStockDataFromSpread(const DatabaseManager& database);

    // The content file list of the "Vending" category; the sheets above do not use it.
    std::vector<std::string> GetFilesToLoad() const;
    static std::string GetFilePathFromString(const std::string& path) { return path; }

    VendorDefinitionPtr GetVendorDefinition(int32_t did) const;
    VendorStockPtr GetStock(int32_t did) const;
    size_t VendorDefinitionCount() const { return vendorDefinitions.size(); }
    size_t StockCount() const { return stocks.size(); }

    // Each non-null saved table (slot text -> saved offer) replaces the building's live one.
    void LoadVendorInstances(const Identity& vendor, const DictPtr& general,
                             const DictPtr& special);
    // The building's general or special offers; null when it has none.
    const SlotTable* GetVendingInstances(const Identity& vendor) const;
    const SlotTable* GetSpecialInstances(const Identity& vendor) const;
    // A general offer, or the special table's slot 0; null when there is none.
    VendingInstancePtr GetVendingInstance(const Identity& vendor, int32_t slot) const;
    VendingInstancePtr GetSpecialInstance(const Identity& vendor) const;

    // New general offers for the vendor's InstanceCount slots: the stock list in a shuffled
    // order (its first item always lands last), then independent picks past its length. An
    // empty stock list gives an empty table (logged); a stock did without an item, or an item
    // without a price, leaves its slot empty. A vendor id without a definition is a
    // KeyNotFoundException.
    void GenerateNewGeneralInstances(VendingDecorator& vendor);
    // A new special offer in slot 0 from a uniformly drawn special item; nothing changes when
    // the special list is empty.
    void GenerateNewSpecialInstances(VendingDecorator& vendor);

  private:
    void LoadVendors(const DatabaseManager& database);
    void LoadStocks(const DatabaseManager& database);
    const VendorDefinition& DefinitionOf(const VendingDecorator& vendor) const;
    // The offer of one stock did, or null (logged once per vendor and did) without an item.
    VendingInstancePtr OfferOf(const VendorDefinition& vendor, int32_t stockDid, int32_t slot,
                               bool special);
    static SlotTable Read(const DictPtr& saved);

    platform::Random rand;
    tsl::ordered_map<int32_t, VendorDefinitionPtr> vendorDefinitions;
    tsl::ordered_map<int32_t, VendorStockPtr> stocks;
    std::unordered_map<Identity, SlotTable> instances;
    std::unordered_map<Identity, SlotTable> specialOffers;
    std::set<std::pair<int32_t, int32_t>> loggedUnknownStock;
};

}  // namespace town
