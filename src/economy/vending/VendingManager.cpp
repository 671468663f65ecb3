/*
 * Turns two database sheets into vendor and stock definitions at construction, and keeps tables of
 * live offers for each building. Rows first become dictionary records, so the keys written here
 * must match those the definition classes read. Offers come either from a save, through
 * LoadVendorInstances, or from the two generators, which find the building's vendor, draw a stock
 * did and let that stock item set quantity and price. General and special offers sit in separate
 * maps keyed by building identity.
 */
#include "economy/vending/VendingManager.h"

#include <optional>
#include <string>

#include "content/DatabaseManager.h"
#include "content/DefinitionIndex.h"
#include "content/NumberedRowWalk.h"
#include "economy/vending/VendingDecorator.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/NumberText.h"
#include "services/store/Config.h"

namespace town {

namespace {

// The engine's global random range, upper bound excluded.
constexpr int32_t kSeedLow = -100000;
constexpr int32_t kSeedHigh = 100000;

// A negative draw is sign-extended and then wraps, so -1 becomes 18446744073709551615. Negative
// and positive draws therefore stay distinct seeds.
uint64_t DrawSeed() {
    return static_cast<uint64_t>(
        static_cast<int64_t>(platform::Random::Shared().Next(kSeedLow, kSeedHigh)));
}

// The dids of the numbered columns prefix 1 .. count; negative ones are gaps.
ListPtr NumberedDids(const DatabaseManager& database, int32_t sheet, int32_t row,
                     const std::string& prefix, int32_t count) {
    auto dids = List::Create(ListKind::Any);
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t did = database.GetIntCell(sheet, row, prefix + std::to_string(i));
        // Gaps are dropped, not kept as placeholders: cells 5, -1, 8 give the list 5, 8. A did of
        // 0 counts as real.
        if (did >= 0) dids->Add(did);
    }
    return dids;
}

}  // namespace

VendingManager::VendingManager() : VendingManager(DatabaseManager::Instance()) {}

// The sheets are read only here, so the database must be filled beforehand. The two loads do not
// depend on each other, since a vendor's stock dids are looked up only when an offer is made.
VendingManager::VendingManager(const DatabaseManager& database) : rand(DrawSeed()) {
    LoadVendors(database);
    LoadStocks(database);
}

ListPtr VendingManager::GetVendorDataFromSpread(const DatabaseManager& database) {
    NumberedRowWalk walk(database, VENDORS_SHEET);
    if (!walk.IsValid()) return nullptr;
    const int32_t sheet = walk.SheetIndex();
    auto out = List::Create(ListKind::Dictionary);
    std::optional<std::pair<int32_t, int32_t>> columns;  // from the first row found, for all
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        auto integer = [&](const std::string& column) {
            return database.GetIntCell(sheet, step.row, column);
        };
        // Text is read at the step's walkedRow and numbers at its row, so moving a column from one
        // helper to the other also changes which row index it uses.
        auto text = [&](const std::string& column) {
            return database.GetStringCell(sheet, step.walkedRow, column);
        };
        // These two cells of the first row decide how many numbered columns are read in every row.
        // With 4 in "general items", each vendor is read from "general item did 1" to "general
        // item did 4", whatever its own cell says.
        if (!columns) columns = std::pair{integer("general items"), integer("special items")};
        DictPtr record = Dictionary::Create();
        record->Add("type", "vendor");
        record->Add("did", integer("did"));
        // A vendor whose red is -1 has no colour of its own: its window keeps the template's.
        if (integer("background color r") >= 0) {
            auto color = List::Create(ListKind::Any);
            for (const char* part :
                 {"background color r", "background color g", "background color b"})
                color->Add(integer(part));
            record->Add("background_color", color);
        }
        const std::pair<const char*, const char*> texts[] = {
            {"session action id", "session_action_id"},
            {"cancel button texture", "cancel_button_texture"},
            {"title texture", "title_texture"},
            {"title icon texture", "title_icon_texture"},
            {"button label", "button_label"},
            {"open sound", "open_sound"},
            {"close sound", "close_sound"}};
        for (const auto& [column, key] : texts) record->Add(key, text(column).value_or(""));
        std::optional<std::string> music = text("music");
        // A missing cell, an empty one and the word "null" all become a null value, so a vendor
        // without music differs from one whose other texts are merely empty.
        record->Add("music",
                    music && !music->empty() && *music != "null" ? Value(*music) : Value());
        // Same shape as a stock price: key text to amount, so a cell of 5 gives {"2": 5}.
        DictPtr rushCost = Dictionary::Create();
        rushCost->Add("2", integer("jelly restock cost"));
        record->Add("restock_cost", rushCost);
        record->Add("general_stock",
                    NumberedDids(database, sheet, step.row, "general item did ", columns->first));
        record->Add("special_stock",
                    NumberedDids(database, sheet, step.row, "special item did ", columns->second));
        out->Add(record);
    }
    return out;
}

ListPtr VendingManager::GetStockDataFromSpread(const DatabaseManager& database) {
    NumberedRowWalk walk(database, STOCK_SHEET);
    if (!walk.IsValid()) return nullptr;
    const int32_t sheet = walk.SheetIndex();
    auto out = List::Create(ListKind::Dictionary);
    std::optional<std::pair<int32_t, int32_t>> columns;  // from the first row found, for all
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        auto integer = [&](const std::string& column) {
            return database.GetIntCell(sheet, step.row, column);
        };
        auto text = [&](const std::string& column) {
            return database.GetStringCell(sheet, step.walkedRow, column).value_or("");
        };
        // As with vendors, the first row's counts bound the "instance" and "cost" columns for all
        // rows.
        if (!columns) columns = std::pair{integer("max instances"), integer("max costs")};
        DictPtr record = Dictionary::Create();
        record->Add("type", "vendor_stock");
        record->Add("did", integer("did"));
        record->Add("min_level", integer("min level"));
        for (const char* key : {"name", "description", "icon"}) record->Add(key, text(key));
        // One purchase grants one unit of the recipe: did 57 gives {"resources": {"57": 1}}.
        DictPtr resources = Dictionary::Create();
        resources->Add(std::to_string(integer("recipe did")), 1);
        DictPtr reward = Dictionary::Create();
        reward->Add("resources", resources);
        record->Add("reward", reward);
        record->Add("instances",
                    NumberedDids(database, sheet, step.row, "instance ", columns->first));
        auto costs = List::Create(ListKind::Dictionary);
        for (int32_t i = 1; i <= columns->second; ++i) {
            const std::string n = std::to_string(i);
            const int32_t type = integer("cost type " + n);
            // A negative type marks an unused price column; later columns are still read. Type 3,
            // cost 50 and odds 0.25 give {"p": 0.25, "value": {"3": 50}}.
            if (type < 0) continue;
            DictPtr price = Dictionary::Create();
            price->Add(std::to_string(type), integer("cost " + n));
            DictPtr entry = Dictionary::Create();
            entry->Add("p", database.GetFloatCell(sheet, step.row, "cost odds " + n));
            entry->Add("value", price);
            costs->Add(entry);
        }
        record->Add("costs", costs);
        out->Add(record);
    }
    return out;
}

void VendingManager::LoadVendors(const DatabaseManager& database) {
    IndexDefinitions<VendorDefinition>(GetVendorDataFromSpread(database), vendorDefinitions,
                                       "Vendor Definition",
                                       [](const VendorDefinition& d) { return d.did; });
}

void VendingManager::LoadStocks(const DatabaseManager& database) {
    IndexDefinitions<VendorStock>(GetStockDataFromSpread(database), stocks, "Vending Stock",
                                  [](const VendorStock& d) { return d.Did(); });
}

std::vector<std::string> VendingManager::GetFilesToLoad() const {
    // An unset path list becomes an empty one, so callers need no separate check.
    return Config::VENDING_PATH.value_or(std::vector<std::string>{});
}

VendorDefinitionPtr VendingManager::GetVendorDefinition(int32_t did) const {
    auto it = vendorDefinitions.find(did);
    return it == vendorDefinitions.end() ? nullptr : it->second;
}

VendorStockPtr VendingManager::GetStock(int32_t did) const {
    auto it = stocks.find(did);
    return it == stocks.end() ? nullptr : it->second;
}

// The table key is parsed from the saved key text, not taken from the offer's own "slot_id". If
// two texts parse to the same number, the one walked later wins.
VendingManager::SlotTable VendingManager::Read(const DictPtr& saved) {
    SlotTable table;
    for (const auto& [slot, offer] : *saved)
        table[NumberText::ParseInt32(slot)] = VendingInstance::FromDict(offer.AsDictionary());
    return table;
}

// A null argument leaves the live table alone, while an empty dictionary replaces it with an empty
// table.
void VendingManager::LoadVendorInstances(const Identity& vendor, const DictPtr& general,
                                         const DictPtr& special) {
    if (general) instances[vendor] = Read(general);
    if (special) specialOffers[vendor] = Read(special);
}

// Null means nothing was ever loaded or generated for the building; an empty table means it was,
// with no offers. The pointer refers to the live table, and a later restock assigns into that same
// table, so its contents change under the holder.
const VendingManager::SlotTable* VendingManager::GetVendingInstances(const Identity& vendor) const {
    auto it = instances.find(vendor);
    return it == instances.end() ? nullptr : &it->second;
}

const VendingManager::SlotTable* VendingManager::GetSpecialInstances(const Identity& vendor) const {
    auto it = specialOffers.find(vendor);
    return it == specialOffers.end() ? nullptr : &it->second;
}

VendingInstancePtr VendingManager::GetVendingInstance(const Identity& vendor, int32_t slot) const {
    const SlotTable* table = GetVendingInstances(vendor);
    if (!table) return nullptr;
    auto it = table->find(slot);
    return it == table->end() ? nullptr : it->second;
}

VendingInstancePtr VendingManager::GetSpecialInstance(const Identity& vendor) const {
    const SlotTable* table = GetSpecialInstances(vendor);
    if (!table) return nullptr;
    // Slot 0 is the one GenerateNewSpecialInstances fills.
    auto it = table->find(0);
    return it == table->end() ? nullptr : it->second;
}

// Unlike GetVendorDefinition this throws instead of returning null. Both generators call it first,
// so an unknown vendor id leaves the building's present offers untouched.
const VendorDefinition& VendingManager::DefinitionOf(const VendingDecorator& vendor) const {
    const int32_t id = vendor.VendorId();
    auto it = vendorDefinitions.find(id);
    if (it == vendorDefinitions.end()) {
        throw KeyNotFoundException("No vendor definition for vendor id " + std::to_string(id) +
                                   " of " + vendor.Id().Describe());
    }
    return *it->second;
}

VendingInstancePtr VendingManager::OfferOf(const VendorDefinition& vendor, int32_t stockDid,
                                           int32_t slot, bool special) {
    auto it = stocks.find(stockDid);
    if (it == stocks.end()) {
        // emplace reports true only for a new pair, which limits the log to one line per vendor
        // and did however often the vendor restocks.
        if (loggedUnknownStock.emplace(vendor.did, stockDid).second) {
            MVUtils::ErrorLog("Vendor " + std::to_string(vendor.did) + " names unknown stock " +
                              std::to_string(stockDid));
        }
        return nullptr;
    }
    return it->second->GenerateVendingInstance(slot, special);
}

void VendingManager::GenerateNewGeneralInstances(VendingDecorator& vendor) {
    const VendorDefinition& definition = DefinitionOf(vendor);
    const std::vector<int32_t>& stock = definition.generalStock;
    const int32_t n = static_cast<int32_t>(stock.size());
    SlotTable table;
    // With no stock there is no index to draw, so the table stays empty and still replaces the old
    // offers below.
    if (n == 0) {
        MVUtils::ErrorLog("Vendor " + std::to_string(definition.did) + " has no general stock");
    } else {
        // Each index goes in before a drawn position short of the end, so index 0 ends last.
        std::vector<int32_t> order;
        order.reserve(stock.size());
        // With three items, 1 goes in before 0, then 2 goes to position 0 or 1, giving 2,1,0 or
        // 1,2,0.
        for (int32_t i = 0; i < n; ++i) {
            const int32_t position = rand.Next(0, static_cast<int32_t>(order.size()));
            order.insert(order.begin() + position, i);
        }
        for (int32_t slot = 0; slot < definition.count; ++slot) {
            // With 3 items and 12 slots, slots 0 to 2 show each item once and slots 3 to 11 are
            // independent draws that may repeat. A list longer than the slot count leaves the tail
            // of the order unused.
            const int32_t index = slot < n ? order[static_cast<size_t>(slot)] : rand.Next(0, n);
            // A failed offer adds no key, so lookups find a missing slot and not a null entry.
            if (VendingInstancePtr offer =
                    OfferOf(definition, stock[static_cast<size_t>(index)], slot, false))
                table[slot] = std::move(offer);
        }
    }
    instances[vendor.Id()] = std::move(table);
}

void VendingManager::GenerateNewSpecialInstances(VendingDecorator& vendor) {
    const VendorDefinition& definition = DefinitionOf(vendor);
    const std::vector<int32_t>& stock = definition.specialStock;
    // Returning here keeps the previous special offer. That differs from a drawn item that yields
    // no offer, where the empty table below replaces the old one.
    if (stock.empty()) return;
    const int32_t index = rand.Next(0, static_cast<int32_t>(stock.size()));
    SlotTable table;
    if (VendingInstancePtr offer = OfferOf(definition, stock[static_cast<size_t>(index)], 0, true))
        table[0] = std::move(offer);
    specialOffers[vendor.Id()] = std::move(table);
}

}  // namespace town
