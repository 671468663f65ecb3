// Rows of the three store catalog sheets ("ItemCategories", "ItemIdentities", "IAPIdentities") and
// the sheet texts made from them. Header-only so that benchmarks can include it too.
#pragma once

#include <string>
#include <vector>

namespace town::test {

// One "ItemCategories" row.
struct CategoryRow {
    // Comes first and has no default, so CategoryRow{"farm"} names the row and keeps the defaults
    // for the rest.
    std::string name;
    std::string categoryType = "market";
    std::string itemType = "building";
    std::string label = "!!TAB";
    std::string material = "tab.png";
    int microEvent = -1;
    int eventOnly = 0;
};

// One "ItemIdentities" row; texts of "n/a" count as none.
struct ItemRow {
    // ItemRow{5} sets this and keeps the other defaults. A plain local ItemRow leaves it
    // indeterminate until it is assigned.
    int did;
    std::string category = "buildings";
    int show = 1;
    int costGold = 10;
    int costJelly = -1;
    int specialDid = -1;
    int specialAmount = -1;
    int sellGold = -1;
    int sellJelly = -1;
    int canSell = 1;
    std::string cantSell = "n/a";
    std::string description = "n/a";
    std::string type = "n/a";
    std::string name = "n/a";
    std::string modelType = "n/a";
    std::string defaultTexture = "n/a";
    // Unlike a category row, an item starts with micro event 7 and the event-only flag set, so a
    // test of ordinary items has to override both.
    int microEvent = 7;
    int eventOnly = 1;
    int saleBanner = 1;
    int newBanner = 0;
    int limitedBanner = 1;
};

// One "IAPIdentities" row.
struct IapRow {
    int did;
    std::string category = "rmt";
    int gold = -1;
    int jelly = -1;
    std::string code = "n/a";
    std::string description = "n/a";
};

// Cells must follow the header's order, which is not the struct's: name is the first field but the
// fifth column. CategoryRow{"farm"} as the first row gives
// "0,-1,0,market,farm,building,!!TAB,tab.png".
inline std::string CategoriesText(const std::vector<CategoryRow>& rows) {
    std::string text =
        "i_id,i_micro event did,i_event only,s_category type,s_name,s_item type,s_label,"
        "s_display material\ncolumns\n";
    int key = 0;
    for (const CategoryRow& r : rows) {
        // Texts are joined as they are, without quoting, so a comma or line break in a field would
        // shift the cells after it. The same holds for the other two sheets.
        text += std::to_string(key++) + "," + std::to_string(r.microEvent) + "," +
                std::to_string(r.eventOnly) + "," + r.categoryType + "," + r.name + "," +
                r.itemType + "," + r.label + "," + r.material + "\n";
    }
    return text;
}

// Every offer has a sale percent of 0.25 and a display of 40 x 30.
inline std::string ItemsText(const std::vector<ItemRow>& rows) {
    std::string text =
        "i_id,i_item did,i_micro event did,i_show in store,i_event only,i_sale banner,"
        "i_new banner,f_sale percent,i_limitedbanner,i_cost gold,i_cost jelly,"
        "i_cost special did,i_cost special amount,i_sell cost gold,i_sell cost jelly,"
        "i_can sell,i_display width,i_display height,s_category name,s_can't sell text,"
        "s_description,s_type,s_name,s_display model type,s_display default texture\n"
        "columns\n";
    // The i_id column numbers the rows from 0 and is separate from did, so rows may repeat a did
    // and still have distinct ids.
    int key = 0;
    for (const ItemRow& r : rows) {
        // Adds the comma after each number, so the fixed "0.25," and "40,30," must bring their
        // own. ItemRow{5} as the first row starts "0,5,7,1,1,1,0,0.25,1,10,-1".
        auto n = [](int v) { return std::to_string(v) + ","; };
        text += n(key++) + n(r.did) + n(r.microEvent) + n(r.show) + n(r.eventOnly) +
                n(r.saleBanner) + n(r.newBanner) + "0.25," + n(r.limitedBanner) + n(r.costGold) +
                n(r.costJelly) + n(r.specialDid) + n(r.specialAmount) + n(r.sellGold) +
                n(r.sellJelly) + n(r.canSell) + "40,30," + r.category + "," + r.cantSell + "," +
                r.description + "," + r.type + "," + r.name + "," + r.modelType + "," +
                r.defaultTexture + "\n";
    }
    return text;
}

// Columns without a field in IapRow get constants: 0 for the display size and "n/a" for type,
// name, result type, model type and texture. IapRow{3} as the first row starts
// "0,3,-1,-1,0,0,rmt".
inline std::string IapsText(const std::vector<IapRow>& rows) {
    std::string text =
        "i_id,i_iap did,i_gold amount,i_jelly amount,i_display width,i_display height,"
        "s_category name,s_description,s_type,s_name,s_result type,s_iap code,"
        "s_display model type,s_display default texture\ncolumns\n";
    int key = 0;
    for (const IapRow& r : rows) {
        text += std::to_string(key++) + "," + std::to_string(r.did) + "," + std::to_string(r.gold) +
                "," + std::to_string(r.jelly) + ",0,0," + r.category + "," + r.description +
                ",n/a,n/a,n/a," + r.code + ",n/a,n/a\n";
    }
    return text;
}

}  // namespace town::test
