// Catalog: the three sheet loaders that build the catalog dictionary.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "content/Catalog.h"
#include "content/CatalogBuild.h"
#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

// Turns the rows of three catalog sheets into nested dictionaries under one shared dictionary,
// pData. The categories come first, since their rows create the "market" list that both offer
// sheets look up and file their dids in. The two offer sheets share one path: OpenOfferSheet
// resolves lists and columns into an OfferSheet, then AddOfferRows walks the rows and hands each
// to the builder for that kind of sheet. Because the walk's position lives in the OfferSheet, a
// sheet can be read in one go or in limited portions. Failures come back as false, and those of
// the categories and item sheets also leave their text in failureReason.
constexpr const char* kItemCategories = "ItemCategories";
// The most keys an offer gets, so that its dictionary is allocated once.
constexpr size_t kOfferKeys = 17;

// A missing cell or "n/a" counts as no text.
std::optional<std::string> Present(std::optional<std::string> cell) {
    // The match is exact, so "N/A" or an empty cell still counts as text.
    if (!cell || *cell == "n/a") return std::nullopt;
    return cell;
}

// The reason an invalid walk gives, as its log line says it.
std::string WalkFailure(const NumberedRowWalk& walk, const char* sheet) {
    // A negative index means the sheet was not found; an invalid walk with a real index means the
    // sheet exists but has no rows.
    return (walk.SheetIndex() < 0 ? "Cannot find database with sheet name: "
                                  : "No rows in sheet name: ") +
           std::string(sheet);
}

// Column indices of one sheet, looked up once by name.
template <size_t N>
std::array<int32_t, N> Columns(const DatabaseManager& database, int32_t sheet,
                               const std::array<const char*, N>& names) {
    std::array<int32_t, N> out{};
    // Resolving names here, once per sheet, lets each cell read use a plain index instead of a
    // name lookup per row.
    for (size_t i = 0; i < N; ++i) out[i] = database.GetColumnIndexInSheet(sheet, names[i]);
    return out;
}

// The cells of the walk's current row, by column slot: numbers from the row that "id" names, texts
// from the walked row itself.
struct RowCells {
    // Holds references and a bare pointer, so it must not outlive the database, the column array
    // or the step. The loaders make a new one for each row.
    const DatabaseManager& database;
    int32_t sheet;
    const int32_t* column;
    const NumberedRowWalk::Step& step;

    // A slot is an enumerator of the sheet's column enum, not the sheet's own column index;
    // column[slot] translates it. The caller must pair the enum with the array filled from the
    // same sheet.
    int32_t Int(int slot) const { return database.GetIntCell(sheet, step.row, column[slot]); }
    float Float(int slot) const { return database.GetFloatCell(sheet, step.row, column[slot]); }
    std::optional<std::string> Text(int slot) const {
        // Reads walkedRow where Int and Float read row. The two can differ, so moving a column
        // between number and text also changes which row it is read from.
        return database.GetStringCell(sheet, step.walkedRow, column[slot]);
    }
};

// The present texts of an offer (column slot -> key), then "display" and "display.default" from
// its four display columns; width and height are read only when a model type is given.
void SetTextsAndDisplay(const DictPtr& offer, const RowCells& row,
                        std::initializer_list<std::pair<int, const char*>> texts, int modelTypeSlot,
                        int widthSlot, int heightSlot, int defaultTextureSlot) {
    // An absent text leaves its key out altogether, so readers tell "no text" by the missing key.
    // For example, a description cell of "n/a" gives an offer without "description".
    for (const auto& [slot, key] : texts) {
        if (std::optional<std::string> v = Present(row.Text(slot))) offer->Set(key, *v);
    }
    const std::optional<std::string> modelType = Present(row.Text(modelTypeSlot));
    const std::optional<std::string> defaultTexture = Present(row.Text(defaultTextureSlot));
    // Without a model type there is no "display" at all, even if the width and height cells are
    // filled.
    if (modelType) {
        DictPtr display = Dictionary::Create();
        display->Set("model_type", *modelType);
        display->Set("width", row.Int(widthSlot));
        display->Set("height", row.Int(heightSlot));
        offer->Set("display", display);
    }
    // Independent of the model type: an offer can have a default texture and no "display", or the
    // reverse. The dot is part of the key, so this dictionary sits beside "display", not inside
    // it.
    if (defaultTexture) {
        DictPtr defaults = Dictionary::Create();
        defaults->Set("texture", *defaultTexture);
        defaults->Set("name", "default");
        offer->Set("display.default", defaults);
    }
}

// The columns of the item offer sheet, by slot.
enum ItemColumn {
    // The order must match kItemColumnNames entry for entry, because the enumerator is the index
    // into that array. A new column goes at the same position in both, before kItemCount.
    kItemDid,
    kItemMicroEventDid,
    kShowInStore,
    kItemEventOnly,
    kSaleBanner,
    kNewBanner,
    kSalePercent,
    kLimitedBanner,
    kCostGold,
    kCostJelly,
    kSpecialDid,
    kSpecialAmount,
    kSellGold,
    kSellJelly,
    kCanSell,
    kItemWidth,
    kItemHeight,
    kItemCategoryName,
    kCantSellText,
    kItemDescription,
    kItemType,
    kItemName,
    kItemModelType,
    kItemDefaultTexture,
    kItemCount
};
// The array size catches a surplus name at compile time, but not a forgotten one: the last entries
// would then be null pointers. Swapped names compile too and read the wrong cells.
constexpr std::array<const char*, kItemCount> kItemColumnNames = {"item did",
                                                                  "micro event did",
                                                                  "show in store",
                                                                  "event only",
                                                                  "sale banner",
                                                                  "new banner",
                                                                  "sale percent",
                                                                  "limitedbanner",
                                                                  "cost gold",
                                                                  "cost jelly",
                                                                  "cost special did",
                                                                  "cost special amount",
                                                                  "sell cost gold",
                                                                  "sell cost jelly",
                                                                  "can sell",
                                                                  "display width",
                                                                  "display height",
                                                                  "category name",
                                                                  "can't sell text",
                                                                  "description",
                                                                  "type",
                                                                  "name",
                                                                  "display model type",
                                                                  "display default texture"};

// The columns of the real-money offer sheet, by slot.
enum IapColumn {
    // Paired by position with kIapColumnNames. These slots overlap the numbers of ItemColumn (slot
    // 1 is the gold amount here and the micro event did there), so the two enums must not be
    // mixed.
    kIapDid,
    kGoldAmount,
    kJellyAmount,
    kIapWidth,
    kIapHeight,
    kIapCategoryName,
    kIapDescription,
    kIapType,
    kIapName,
    kResultType,
    kIapCode,
    kIapModelType,
    kIapDefaultTexture,
    kIapCount
};
constexpr std::array<const char*, kIapCount> kIapColumnNames = {"iap did",
                                                                "gold amount",
                                                                "jelly amount",
                                                                "display width",
                                                                "display height",
                                                                "category name",
                                                                "description",
                                                                "type",
                                                                "name",
                                                                "result type",
                                                                "iap code",
                                                                "display model type",
                                                                "display default texture"};

// The market list of pData, or null when there is none.
ListPtr MarketList(const DictPtr& pData) {
    // A "market" value that is not a list is treated like a missing one.
    const Value* market = pData->Find("market");
    return market && market->IsList() ? market->AsList() : nullptr;
}

}  // namespace

// Scans the categories in list order and stops at the first match, so when two share a name only
// the earlier one receives dids. The fatal flag decides whether a miss is kept in failureReason
// and logged as an error, or just logged as a warning.
bool Catalog::PlaceInMarket(const ListPtr& market, int32_t did,
                            const std::optional<std::string>& categoryName, bool fatal) {
    for (const Value& element : *market) {
        DictPtr category = element.AsDictionary();
        // With no category name every element is skipped, and the offer ends in the failure below
        // with '' as the name.
        if (!category || !categoryName) continue;
        const Value* name = category->Find("name");
        if (!name || !name->IsString() || name->AsString() != *categoryName) continue;
        // The list is created on the first placement, not with the category, because
        // MarketCategories takes a missing "dids" to mean that no offer was placed.
        MVUtils::GetOrCreateList(category, "dids", ListKind::Int32)->Add(did);
        return true;
    }
    const std::string reason = "offer " + std::to_string(did) + " names no market category '" +
                               categoryName.value_or("") + "'";
    if (fatal) {
        failureReason = reason;
        MVUtils::ErrorLog("Catalog: " + reason);
    } else {
        MVUtils::WarningLog("Catalog: " + reason);
    }
    return false;
}

// Groups the rows by category type: each distinct type becomes a key of pData holding a list, and
// its rows are appended in walk order. Must run before the offer loaders, which need the "market"
// list made here.
bool Catalog::LoadItemCategoriesFromSpread(const DictPtr& pData) {
    NumberedRowWalk walk(*database, kItemCategories);
    if (!walk.IsValid()) {
        failureReason = WalkFailure(walk, kItemCategories);
        return false;
    }
    // Positions in the name list passed to Columns below; the order of both and the count of 7
    // must change together.
    enum { kMicroEventDid, kEventOnly, kCategoryType, kName, kItemType, kLabel, kMaterial };
    const int32_t sheet = walk.SheetIndex();
    const auto column = Columns<7>(*database, sheet,
                                   {"micro event did", "event only", "category type", "name",
                                    "item type", "label", "display material"});
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        const RowCells row{*database, sheet, column.data(), step};
        // A row without a category type is not dropped; it goes into a list under the empty key.
        ListPtr list = MVUtils::GetOrCreateList(pData, row.Text(kCategoryType).value_or(""),
                                                ListKind::Dictionary);
        DictPtr category = Dictionary::Create();
        category->Set("micro_event_did", row.Int(kMicroEventDid));
        category->Set("event_only", row.Int(kEventOnly) == 1);
        // The texts of a category are stored without the "n/a" filter. PlaceInMarket compares this
        // name with an equally unfiltered cell of the offer row, so filtering one side alone would
        // change which names match.
        category->Set("name", row.Text(kName));
        category->Set("type", row.Text(kItemType));
        category->Set("label", row.Text(kLabel));
        category->Set("display.material", row.Text(kMaterial));
        list->Add(category);
    }
    return true;
}

bool Catalog::LoadItemIdentitiesFromSpread(const DictPtr& pData) {
    OfferSheet sheet(*database, OfferSheet::kItemSheet, false);
    size_t used = 0;
    // SIZE_MAX lifts the row limit, so the whole sheet is walked in one call. The && keeps rows
    // from being added when opening failed and the lists and columns are not set.
    return OpenOfferSheet(sheet, pData, true) && AddOfferRows(sheet, SIZE_MAX, used);
}

// Passes required as false, and its rows are placed as non-fatal, so a failure here never touches
// failureReason. Offers added before a failing row stay in pData.
bool Catalog::LoadIAPIdentitiesFromSpread(const DictPtr& pData) {
    OfferSheet sheet(*database, OfferSheet::kRealMoneySheet, true);
    size_t used = 0;
    return OpenOfferSheet(sheet, pData, false) && AddOfferRows(sheet, SIZE_MAX, used);
}

// Fills everything the row builders rely on: the target list, the market list with its count, the
// sheet index and the column indices. AddOfferRows must not be called on a sheet for which this
// gave false.
bool Catalog::OpenOfferSheet(OfferSheet& sheet, const DictPtr& pData, bool required) {
    // Guards the copies below, which write into a fixed array. Item offers already use all 24
    // slots, so one more item column needs a larger kMaxColumns.
    static_assert(kItemCount <= OfferSheet::kMaxColumns && kIapCount <= OfferSheet::kMaxColumns);
    if (!sheet.walk.IsValid()) {
        if (required) failureReason = WalkFailure(sheet.walk, sheet.name);
        return false;
    }
    // Created before the market check, and reused if present, so item and real-money offers end up
    // in the same list in load order.
    sheet.offers = MVUtils::GetOrCreateList(pData, "offers", ListKind::Dictionary);
    sheet.market = MarketList(pData);
    if (!sheet.market) {
        if (required) failureReason = "ItemCategories has no \"market\" category";
        return false;
    }
    // Taken once per sheet: placing offers changes the categories' "dids", not the number of
    // categories.
    sheet.marketCount = sheet.market->Count();
    sheet.sheet = sheet.walk.SheetIndex();
    if (sheet.realMoney) {
        const auto columns = Columns<kIapCount>(*database, sheet.sheet, kIapColumnNames);
        std::copy(columns.begin(), columns.end(), sheet.column.begin());
    } else {
        const auto columns = Columns<kItemCount>(*database, sheet.sheet, kItemColumnNames);
        std::copy(columns.begin(), columns.end(), sheet.column.begin());
    }
    return true;
}

// The walk position stays in the sheet, so a later call goes on where this one stopped. The end
// shows only when Next fails: a sheet of exactly 400 walked rows with a limit of 400 returns with
// used at 400 and ended still false, and the next call sets ended with used at 0.
bool Catalog::AddOfferRows(OfferSheet& sheet, size_t limit, size_t& used) {
    used = 0;
    while (used < limit) {
        if (!sheet.walk.Next(sheet.step)) {
            sheet.ended = true;
            return true;
        }
        // Counted before the row is built, so a failing row is included in used.
        ++used;
        if (!(sheet.realMoney ? AddRealMoneyOffer(sheet) : AddItemOffer(sheet))) return false;
    }
    return true;
}

// Builds one item offer and appends it only at the end, so a row that fails placement leaves no
// entry in "offers".
bool Catalog::AddItemOffer(OfferSheet& sheet) {
    const RowCells row{*database, sheet.sheet, sheet.column.data(), sheet.step};

    DictPtr offer = std::make_shared<Dictionary>(kOfferKeys);
    const int32_t did = row.Int(kItemDid);
    const bool shown = row.Int(kShowInStore) == 1;
    offer->Set("identity", did);
    offer->Set("micro_event_did", row.Int(kItemMicroEventDid));
    offer->Set("show_in_store", shown);
    offer->Set("event_only", row.Int(kItemEventOnly) == 1);
    offer->Set("sale_banner", row.Int(kSaleBanner) == 1);
    offer->Set("new_banner", row.Int(kNewBanner) == 1);
    offer->Set("sale_percent", row.Float(kSalePercent));
    offer->Set("limited_banner", row.Int(kLimitedBanner) == 1);
    // An offer that is not shown skips the placement, so its category name is never checked, yet
    // it still joins "offers" with its costs and texts.
    if (shown && sheet.marketCount > 0 &&
        !PlaceInMarket(sheet.market, did, row.Text(kItemCategoryName), true))
        return false;

    DictPtr cost = Dictionary::Create();
    // Zero is a real price and is kept; a negative cell means no price in that currency. Gold 50,
    // jelly -1, special did 7 and special amount 3 give {"3": 50, "7": 3}.
    if (int32_t gold = row.Int(kCostGold); gold >= 0) cost->Set("3", gold);
    if (int32_t jelly = row.Int(kCostJelly); jelly >= 0) cost->Set("2", jelly);
    const int32_t specialDid = row.Int(kSpecialDid);
    const int32_t specialAmount = row.Int(kSpecialAmount);
    // The did becomes the key as decimal text, like the fixed "3" and "2". Both cells must
    // qualify: a did of 0 or 1, or an amount of 0, adds nothing.
    if (specialAmount > 0 && specialDid > 1) cost->Set(std::to_string(specialDid), specialAmount);
    offer->Set("cost", cost);

    const int32_t sellGold = row.Int(kSellGold);
    const int32_t sellJelly = row.Int(kSellJelly);
    // Unlike "cost", which is set even when empty, "sell_cost" is left out when both amounts are
    // negative. Gold 0 with jelly -1 still gives {"3": 0}.
    if (sellGold >= 0 || sellJelly >= 0) {
        DictPtr sell = Dictionary::Create();
        if (sellGold >= 0) sell->Set("3", sellGold);
        if (sellJelly >= 0) sell->Set("2", sellJelly);
        offer->Set("sell_cost", sell);
    }
    // Any value from 1 up counts as sellable, whereas the flags above need exactly 1.
    offer->Set("can_sell", row.Int(kCanSell) >= 1);
    SetTextsAndDisplay(offer, row,
                       {{kCantSellText, "sell_error"},
                        {kItemDescription, "description"},
                        {kItemType, "type"},
                        {kItemName, "name"}},
                       kItemModelType, kItemWidth, kItemHeight, kItemDefaultTexture);
    sheet.offers->Add(offer);
    return true;
}

// Builds one real-money offer. There is no show flag here, so every row must name a market
// category, and one that does not ends the walk.
bool Catalog::AddRealMoneyOffer(OfferSheet& sheet) {
    const RowCells row{*database, sheet.sheet, sheet.column.data(), sheet.step};

    DictPtr offer = std::make_shared<Dictionary>(kOfferKeys);
    const int32_t did = row.Int(kIapDid);
    offer->Set("identity", did);
    if (sheet.marketCount > 0 &&
        !PlaceInMarket(sheet.market, did, row.Text(kIapCategoryName), false))
        return false;

    // The price is an empty dictionary; the amounts the row lists go under "data" instead.
    offer->Set("cost", Dictionary::Create());
    DictPtr data = Dictionary::Create();
    // Here zero is dropped, unlike in item costs: gold 500 with jelly 0 gives {"3": 500}, and two
    // zeros leave "data" empty but present.
    if (int32_t gold = row.Int(kGoldAmount); gold > 0) data->Set("3", gold);
    if (int32_t jelly = row.Int(kJellyAmount); jelly > 0) data->Set("2", jelly);
    offer->Set("data", data);
    SetTextsAndDisplay(offer, row,
                       {{kIapDescription, "description"},
                        {kIapType, "type"},
                        {kIapName, "name"},
                        {kResultType, "result_type"},
                        {kIapCode, "code"}},
                       kIapModelType, kIapWidth, kIapHeight, kIapDefaultTexture);
    sheet.offers->Add(offer);
    return true;
}

}  // namespace town
