// The store catalog from its three sheets, its records, and the level-up feature unlocks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/Catalog.h"
#include "content/EntityManager.h"
#include "content/KXCommunityEventCategory.h"
#include "content/KXInventoryCategory.h"
#include "content/KXInventoryItem.h"
#include "content/KXMarketCategory.h"
#include "content/KXMarketOffer.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/EventAnalyticsService.h"
#include "support/AnalyticsRecord.h"
#include "support/CatalogSheetRows.h"
#include "support/EconomySheets.h"
#include "world/simulation/entities/CoreEntity.h"

namespace town {
namespace {

using platform::LogLevel;

using test::CategoriesText;
using test::CategoryRow;
using test::IapRow;
using test::IapsText;
using test::ItemRow;
using test::ItemsText;

// Builds catalogs from hand-written category, item and real-money sheets and checks the offers,
// prices, placements and failures that result. A test lists its sheets, the fixture loads them
// into db_, and a Catalog is built from that database at once or in steps. Further tests wrap the
// catalog's dictionaries in category and offer records, or join them with blueprints from
// EntityManager's static table to name offers and report unlocks. Prices and whole catalogs are
// compared as JSON text, in which a missing price reads "null" and an empty one "{}".
std::string JsonOf(const CostPtr& cost) {
    return cost ? Json::Write(Value(cost->ToDict())) : "null";
}

// Where the market dids of the built catalog went: category name -> dids.
std::vector<std::pair<std::string, std::vector<int32_t>>> Placements(const Catalog& catalog) {
    // A vector of pairs rather than a map, so that the order of the categories is compared too.
    std::vector<std::pair<std::string, std::vector<int32_t>>> out;
    for (const Value& element : *catalog.CatalogDict()->Get("market").AsList()) {
        DictPtr category = element.AsDictionary();
        std::vector<int32_t> dids;
        // A category without a "dids" key counts as one with an empty list, so it still shows up
        // in the result.
        if (const Value* listed = category->Find("dids")) {
            for (const Value& did : *listed->AsList()) dids.push_back(did.AsInt32());
        }
        out.emplace_back(category->Get("name").AsString(), dids);
    }
    return out;
}

// Two market tabs and one inventory tab. The 5 and 1 on "buildings" come back later as its micro
// event did and its micro-event-only flag.
const std::vector<CategoryRow> kCategories = {
    {"buildings", "market", "building", "!!TAB_B", "tab_b.png", 5, 1},
    {"rmt", "market", "n/a"},
    {"stored", "inventory", "building", "!!TAB_S", "tab_s.png"},
};

// Blueprints, the language sheet and the device facts are static and shared by all tests in the
// process, so the fixture puts them into a known state before a test and cleans up after it.
class CatalogTest : public test::EconomySheetsFixture {
  protected:
    void SetUp() override {
        EconomySheetsFixture::SetUp();
        savedBlueprints_ = EntityManager::blueprints;
        // With the table emptied, a lookup can find just the blueprints the test itself adds; the
        // case of a did without a blueprint depends on that.
        EntityManager::blueprints.clear();
        Language::SetCurrentSheet({});
    }
    void TearDown() override {
        EntityManager::blueprints = savedBlueprints_;
        // The language sheet is emptied, not restored: unlike the blueprints, its earlier content
        // is not saved.
        Language::SetCurrentSheet({});
        // Drops the locale that the collation test overrides.
        platform::DeviceFacts::Reset();
        EconomySheetsFixture::TearDown();
    }

    // Lists only the sheets given (null: left out) and loads them.
    void LoadSheets(const std::optional<std::vector<CategoryRow>>& categories,
                    const std::optional<std::vector<ItemRow>>& items,
                    const std::optional<std::vector<IapRow>>& iaps) {
        // Lets a test call this again: the second list of sheets replaces the first instead of
        // adding to it.
        listed_.clear();
        // Null and empty differ: with null the sheet is not listed at all, while an empty vector
        // lists a sheet without rows. For the item sheet the second fails with "No rows in sheet
        // name", and a categories sheet left out fails with "Cannot find database with sheet
        // name".
        if (categories) AddSheet("ItemCategories", CategoriesText(*categories));
        if (items) AddSheet("ItemIdentities", ItemsText(*items));
        if (iaps) AddSheet("IAPIdentities", IapsText(*iaps));
        ASSERT_TRUE(Load());
    }

    // The name parameter is the key in the table, a type word and the did such as "building_10",
    // and lookups go by it. The displayName is what the blueprint stores under "name" and what
    // players' texts and analytics show. The minLevel decides which level-up reports the offer.
    static void AddBlueprint(const std::string& name, int32_t did,
                             std::optional<std::string> displayName, int32_t minLevel) {
        auto blueprint = std::make_shared<Blueprint>();
        blueprint->Invariable().SetItem("did", did);
        blueprint->Invariable().SetItem("name", displayName);
        blueprint->Invariable().SetItem("level.minimum", minLevel);
        EntityManager::blueprints[name] = blueprint;
    }

  private:
    // Holds the static table from SetUp until TearDown puts it back.
    EntityManager::BlueprintTable savedBlueprints_;
};

TEST_F(CatalogTest, BuildsOffersPricesAndPlacementsFromTheSheets) {
    // One build from its own set of sheets. Either error is set and check is null, or the build
    // must succeed and check is called; a case with an error never reaches check.
    struct Case {
        const char* name;
        std::optional<std::vector<CategoryRow>> categories;
        std::optional<std::vector<ItemRow>> items;
        std::optional<std::vector<IapRow>> iaps;
        // The build's failure message, or none when it must succeed.
        std::optional<std::string> error;
        std::function<void(const Catalog&)> check;
    };
    // An item row reads did, category, shown in store, gold price, jelly price, special did and
    // amount, the two sell proceeds (jelly second), can-sell, sell error and description; fields
    // left off keep the defaults of ItemRow. A real-money row reads did, category, gold, jelly and
    // store code. In prices and grants key 3 is gold and key 2 jelly.
    const Case cases[] = {
        {"gold 0 and jelly -1 price {3:0}; a special did of 1 or an amount of 0 is left out",
         kCategories,
         std::vector<ItemRow>{{10, "buildings", 1, 0, -1},
                              {11, "buildings", 1, 5, 2, 1, 7},
                              {12, "buildings", 1, 5, -1, 40, 0},
                              {13, "buildings", 1, -1, -1, 40, 3}},
         std::vector<IapRow>{},
         std::nullopt,
         [](const Catalog& c) {
             // Gold 0 stays in the price as an entry of 0, while -1 leaves the resource out.
             EXPECT_EQ(JsonOf(c.GetCost(10)), R"({"3":0})");
             // The special pair 1 and 7 is dropped for its did of 1; in the next row 40 is dropped
             // for its amount of 0.
             EXPECT_EQ(JsonOf(c.GetCost(11)), R"({"3":5,"2":2})");
             EXPECT_EQ(JsonOf(c.GetCost(12)), R"({"3":5})");
             EXPECT_EQ(JsonOf(c.GetCost(13)), R"({"40":3})");
             // An unknown did has no price at all, which is not the same as a price of nothing.
             EXPECT_EQ(c.GetCost(99), nullptr);
             // A caller's change to a price it was given leaves the catalog's price alone.
             (*c.GetCost(10)->ResourceAmounts())[3] = 99;
             EXPECT_EQ(JsonOf(c.GetCost(10)), R"({"3":0})");
         }},
        {"sell proceeds: none when both cells are -1, {2:5} from jelly alone",
         kCategories,
         std::vector<ItemRow>{{10}, {11, "buildings", 1, 10, -1, -1, -1, -1, 5}},
         std::nullopt,
         std::nullopt,
         [](const Catalog& c) {
             // No proceeds means a null cost, not an empty one.
             EXPECT_EQ(c.GetSellCost(10), nullptr);
             EXPECT_EQ(JsonOf(c.GetSellCost(11)), R"({"2":5})");
         }},
        {"can sell 2, 0, -1; the sell error and description go with their offers",
         kCategories,
         std::vector<ItemRow>{
             {10, "buildings", 1, 10, -1, -1, -1, -1, -1, 2},
             {11, "buildings", 1, 10, -1, -1, -1, -1, -1, 0, "!!NO_SELL", "!!DESC_11"},
             {12, "buildings", 1, 10, -1, -1, -1, -1, -1, -1}},
         std::vector<IapRow>{},
         std::nullopt,
         [](const Catalog& c) {
             EXPECT_TRUE(c.CanSell(10));
             EXPECT_FALSE(c.CanSell(11));
             EXPECT_FALSE(c.CanSell(12));
             EXPECT_EQ(c.SellError(11), "!!NO_SELL");
             EXPECT_EQ(c.SellError(10), std::nullopt);
             EXPECT_EQ(c.GetDescription(11), "!!DESC_11");
             EXPECT_EQ(c.GetDescription(10), std::nullopt);
         }},
        {"a real-money offer: empty price, no zero grants, not sellable, found by code",
         kCategories,
         std::vector<ItemRow>{{10}},
         std::vector<IapRow>{{500, "rmt", 0, 25, "jelly_25"}, {501, "rmt", 100, -1, "coins_100"}},
         std::nullopt,
         [](const Catalog& c) {
             // Not null, though nothing is charged in game resources: a null price would look like
             // an unknown did.
             ASSERT_NE(c.GetCost(500), nullptr);
             EXPECT_EQ(JsonOf(c.GetCost(500)), "{}");
             EXPECT_FALSE(c.CanSell(500));
             DictPtr offer = c.GetOfferByCode("jelly_25");
             ASSERT_NE(offer, nullptr);
             // What the purchase grants sits under "data". The gold of 0 is left out here, as is
             // the jelly of -1 for "coins_100".
             EXPECT_EQ(Json::Write(offer->Get("data")), R"({"2":25})");
             EXPECT_EQ(Json::Write(c.GetOfferByCode("coins_100")->Get("data")), R"({"3":100})");
             EXPECT_EQ(c.GetOfferByCode("nothing"), nullptr);
             // Codes keep the order of the sheet.
             EXPECT_EQ(c.PremiumCodes(), (std::vector<std::string>{"jelly_25", "coins_100"}));
             EXPECT_EQ(Placements(c), (decltype(Placements(c)){{"buildings", {10}},
                                                                {"rmt", {500, 501}}}));
         }},
        {"show in store 0: an offer, priced and sellable, in no category",
         kCategories,
         std::vector<ItemRow>{{10, "buildings", 0, 4}, {11, "nowhere", 0}},
         std::vector<IapRow>{},
         std::nullopt,
         [](const Catalog& c) {
             EXPECT_EQ(JsonOf(c.GetCost(10)), R"({"3":4})");
             // Category "nowhere" does not exist, yet the build passes: a category is searched for
             // shown items, and this one is hidden.
             EXPECT_TRUE(c.CanSell(11));
             // Both market categories are present but empty; the inventory category "stored" has
             // no place in this list.
             EXPECT_EQ(Placements(c), (decltype(Placements(c)){{"buildings", {}}, {"rmt", {}}}));
             EXPECT_EQ(c.CatalogDict()->Get("offers").AsList()->Count(), 2u);
         }},
        {"a shown item whose category differs in letter case fails the catalog",
         kCategories,
         std::vector<ItemRow>{{10}, {11, "Buildings"}},
         std::vector<IapRow>{},
         "Catalog could not be built: offer 11 names no market category 'Buildings'",
         nullptr},
        {"no market category type at all fails the catalog",
         std::vector<CategoryRow>{{"stored", "inventory"}},
         std::vector<ItemRow>{{10}},
         std::nullopt,
         "Catalog could not be built: ItemCategories has no \"market\" category",
         nullptr},
        {"missing categories sheet",
         std::nullopt,
         std::vector<ItemRow>{{10}},
         std::nullopt,
         "Catalog could not be built: Cannot find database with sheet name: ItemCategories",
         nullptr},
        {"empty item sheet",
         kCategories,
         std::vector<ItemRow>{},
         std::nullopt,
         "Catalog could not be built: No rows in sheet name: ItemIdentities",
         nullptr},
        {"a real-money row of no market category ends the real-money offers there",
         kCategories,
         std::vector<ItemRow>{{10}},
         std::vector<IapRow>{{500, "rmt", 5, -1, "a"}, {501, "gems", 5, -1, "b"}, {502}},
         std::nullopt,
         [](const Catalog& c) {
             // Row 501 names the unknown "gems", so it and all rows after it are dropped, while
             // "a" before it stays. Unlike a bad item row, this does not fail the catalog.
             EXPECT_EQ(c.PremiumCodes(), (std::vector<std::string>{"a"}));
             // Row 502 has nothing wrong itself; it is lost because it follows 501.
             EXPECT_EQ(c.GetCost(502), nullptr);
         }},
        {"a repeated store code fails the catalog",
         kCategories,
         std::vector<ItemRow>{{10}},
         std::vector<IapRow>{{500, "rmt", 5, -1, "same"}, {501, "rmt", 5, -1, "same"}},
         "Catalog could not be built: store code 'same' is given twice",
         nullptr},
        {"a repeated item did fails the catalog",
         kCategories,
         std::vector<ItemRow>{{10}, {10}},
         std::nullopt,
         "Catalog could not be built: offer 10 is given twice",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the sheets of the case before, so the cases do not depend on each other.
        LoadSheets(c.categories, c.items, c.iaps);
        if (c.error) {
            // The constructor does the whole build, so the failure comes out of it and no catalog
            // exists afterwards.
            try {
                Catalog catalog(db_);
                ADD_FAILURE() << "built";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), *c.error);
            }
            continue;
        }
        std::unique_ptr<Catalog> catalog;
        // Fatal on a throw, because the pointer would still be null when check dereferences it.
        ASSERT_NO_THROW(catalog = std::make_unique<Catalog>(db_));
        c.check(*catalog);
    }
    // The failures were logged where they arose.
    EXPECT_TRUE(
        log_.Contains(LogLevel::Error, "Catalog: offer 11 names no market category 'Buildings'"));
    // A bad real-money row is a warning, as the catalog still stands; a bad item row is an error.
    // The log spans all the cases, so one look after the loop is enough.
    EXPECT_TRUE(
        log_.Contains(LogLevel::Warning, "Catalog: offer 501 names no market category 'gems'"));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "No rows in sheet name: ItemIdentities"));
}

TEST_F(CatalogTest, AnEmptyMarketListSearchesNothing) {
    LoadSheets(kCategories, std::vector<ItemRow>{{10}}, std::nullopt);
    Catalog catalog(db_);
    // The same database now holds a shown item of no category: the market search fails it,
    // but with an empty "market" list no search is made.
    LoadSheets(kCategories, std::vector<ItemRow>{{10}, {11, "anything"}}, std::nullopt);
    DictPtr withMarket = Dictionary::Create();
    // The list exists but has no elements, which is a different case from the missing key further
    // down.
    withMarket->Set("market", List::Create(ListKind::Dictionary));
    EXPECT_TRUE(catalog.LoadItemIdentitiesFromSpread(withMarket));
    // Item 11 becomes an offer although no category is called "anything".
    EXPECT_EQ(withMarket->Get("offers").AsList()->Count(), 2u);

    // The full load reads the real categories, so the search is made, item 11 fails it, and the
    // result is null instead of an exception.
    EXPECT_EQ(catalog.LoadCatalogFromSpread(), nullptr);
    // Without any "market" list the offer sheets give up at once.
    DictPtr withoutMarket = Dictionary::Create();
    EXPECT_FALSE(catalog.LoadItemIdentitiesFromSpread(withoutMarket));
    EXPECT_FALSE(catalog.LoadIAPIdentitiesFromSpread(withoutMarket));
}

// Everything a built catalog answers for the dids, as one text to compare two builds by.
std::string Contents(const Catalog& c, const std::vector<int32_t>& dids) {
    // The dictionary alone would not show a difference in the answers given per did, so both go
    // into the text. "~" stands for an absent description or sell error, and "+" or "-" for
    // whether the offer can be sold.
    std::string out = Json::Write(Value(c.CatalogDict()));
    for (int32_t did : dids) {
        out += "|" + JsonOf(c.GetCost(did)) + JsonOf(c.GetSellCost(did)) +
               (c.CanSell(did) ? "+" : "-") + c.GetDescription(did).value_or("~") +
               c.SellError(did).value_or("~");
    }
    for (const std::string& code : c.PremiumCodes()) out += "|" + code;
    return out;
}

TEST_F(CatalogTest, ASteppedBuildMakesTheSameCatalogInBoundedSteps) {
    // Mixes the paths a build can take: a special did that is dropped, sell proceeds, a sell
    // error, a hidden item, and a real-money row that ends its sheet early.
    LoadSheets(
        kCategories,
        std::vector<ItemRow>{
            {10, "buildings", 1, 5, 2, 1, 7},
            {11, "buildings", 1, 10, -1, -1, -1, -1, 5, 0, "!!NO_SELL", "!!DESC_11"},
            {12, "buildings", 0, 4}},
        std::vector<IapRow>{{500, "rmt", 0, 25, "jelly_25"}, {501, "gems", 5, -1, "b"}, {502}});
    const Catalog whole(db_);
    const std::vector<int32_t> dids = {10, 11, 12, 500, 501, 502};
    // The categories sheet, three item rows, two real-money rows (the second ends them), and
    // the four offers made indexed.
    constexpr size_t kRows = 10;
    // One row at a time, a size that leaves a remainder, exactly all the rows, and far more than
    // there are.
    for (size_t step : {size_t{1}, size_t{3}, kRows, size_t{1000}}) {
        SCOPED_TRACE(step);
        std::shared_ptr<Catalog> stepped = Catalog::Stepped(db_, step);
        // Starts at 1 because the call that ends the loop by returning false has done work as
        // well.
        size_t calls = 1;
        while (stepped->LoadNextStep()) ++calls;
        // Rows divided by step, rounded up: a step of 3 needs (10 + 2) / 3 = 4 calls, while 10 and
        // 1000 finish in a single one.
        EXPECT_EQ(calls, (kRows + step - 1) / step);
        // Calling again after the end is allowed and keeps answering false.
        EXPECT_FALSE(stepped->LoadNextStep());
        EXPECT_EQ(Contents(*stepped, dids), Contents(whole, dids));
    }

    // A failure is raised by the step that meets it, as the whole build raises it.
    LoadSheets(kCategories, std::vector<ItemRow>{{10}, {11, "Buildings"}}, std::vector<IapRow>{});
    // With one row per step, the first call takes the categories sheet, the second item 10, and
    // the third meets item 11.
    std::shared_ptr<Catalog> failing = Catalog::Stepped(db_, 1);
    EXPECT_TRUE(failing->LoadNextStep());
    EXPECT_TRUE(failing->LoadNextStep());
    try {
        failing->LoadNextStep();
        ADD_FAILURE() << "built";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(),
                  "Catalog could not be built: offer 11 names no market category 'Buildings'");
    }
}

TEST_F(CatalogTest, ConvertsCategoryNamesToAnalyticsNames) {
    // The names do not follow the words: "buildings" becomes "Characters", and
    // "buildings_no_resident" becomes "Buildings". A name without a translation, such as
    // "seasonal", passes unchanged, and null becomes empty text.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {"buildings", "Characters"},
        {"buildings_no_resident", "Buildings"},
        {"production_buildings", "Shops"},
        {"trees", "Trees"},
        {"Trees", "Trees"},
        {"decorations", "Decorations"},
        {"rmt", "Jelly_And_Coins"},
        {"seasonal", "seasonal"},
        {"", ""},
        {std::nullopt, ""},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(Catalog::ConvertTypeToDeltaDNAType(name), expected) << name.value_or("null");
    }
}

TEST_F(CatalogTest, CategoryRecordsReadTheirDictionaries) {
    LoadSheets(kCategories, std::vector<ItemRow>{{10}, {11}, {12, "buildings", 0}},
               std::vector<IapRow>{{500}});
    Catalog catalog(db_);
    const std::vector<KXMarketCategoryPtr> market = catalog.MarketCategories();
    // "stored" is an inventory category and is not among them. Fatal, because both elements are
    // indexed below.
    ASSERT_EQ(market.size(), 2u);
    const KXMarketCategory& buildings = *market[0];
    // Item 12 is hidden, so its did is not in the list.
    EXPECT_EQ(buildings.Dids(), (std::vector<int32_t>{10, 11}));
    EXPECT_EQ(buildings.MicroEventDID(), 5);
    EXPECT_TRUE(buildings.MicroEventOnly());
    EXPECT_EQ(buildings.DeltaDNAName(), "Characters");
    // Keys come in a fixed order, and the micro event values are not part of the text.
    EXPECT_EQ(buildings.ToString(),
              R"({"name":"buildings","type":"building","dids":[10,11],"texture":"tab_b.png",)"
              R"("label":"!!TAB_B"})");
    EXPECT_EQ(market[1]->DeltaDNAName(), "Jelly_And_Coins");

    KXInventoryCategory stored(
        catalog.CatalogDict()->Get("inventory").AsList()->Get(0).AsDictionary());
    EXPECT_EQ(stored.NumItems(), 0);
    // Setting these has no effect on an inventory category: it still answers -1 and false, and so
    // does the did of a community event tab.
    stored.SetMicroEventDID(9);
    stored.SetMicroEventOnly(true);
    EXPECT_EQ(stored.MicroEventDID(), -1);
    EXPECT_FALSE(stored.MicroEventOnly());
    EXPECT_EQ(stored.ToString(),
              R"({"name":"stored","type":"building","texture":"tab_s.png","label":"!!TAB_S"})");

    DictPtr tab = Dictionary::Create();
    tab->Set("name", "Top");
    tab->Set("label", "Top");
    KXCommunityEventCategory event(tab);
    event.SetMicroEventDID(3);
    EXPECT_EQ(event.MicroEventDID(), -1);
    // Absent optional keys are written as null.
    EXPECT_EQ(event.ToString(), R"({"name":"Top","type":null,"texture":null,"label":"Top"})");

    // Required keys: "name" and "label" of every tab, "dids" of a market tab.
    DictPtr noLabel = Dictionary::Create();
    noLabel->Set("name", "x");
    // The braces matter: with parentheses the statement would declare a new variable called
    // noLabel instead of constructing a category from the dictionary.
    EXPECT_THROW(KXInventoryCategory{noLabel}, KeyNotFoundException);
    EXPECT_THROW(KXCommunityEventCategory{noLabel}, KeyNotFoundException);
    noLabel->Set("label", "y");
    // Name and label are both there by now, so the missing "dids" is what throws.
    EXPECT_THROW(KXMarketCategory{noLabel}, KeyNotFoundException);
}

TEST_F(CatalogTest, MarketCategoriesSkipACategoryWithoutOffers) {
    // No item names "trees", which leaves it without offers between two categories that have some.
    LoadSheets(std::vector<CategoryRow>{{"buildings"}, {"trees"}, {"decorations"}},
               std::vector<ItemRow>{{10}, {11, "decorations"}}, std::nullopt);
    Catalog catalog(db_);
    std::vector<std::string> names;
    for (const KXMarketCategoryPtr& category : catalog.MarketCategories())
        names.push_back(category->Name().value_or(""));
    // The empty one is passed over with a warning, and the others keep their order.
    EXPECT_EQ(names, (std::vector<std::string>{"buildings", "decorations"}));
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Market category trees has no offers"));
}

TEST_F(CatalogTest, MarketOfferReadsItsDictionary) {
    // In place before the offer is read, so that "!!HOUSE" can come out as "House".
    Language::SetCurrentSheet({{"!!HOUSE", "House"}, {"!!HOUSE_DESC", "A small house"}});
    std::vector<ItemRow> items = {{10}};
    items[0].type = "building";
    items[0].name = "!!HOUSE";
    items[0].description = "!!HOUSE_DESC";
    items[0].modelType = "sprite";
    items[0].defaultTexture = "house.png";
    items[0].costJelly = 3;
    LoadSheets(kCategories, items, std::vector<IapRow>{{500, "rmt", 100, 0, "coins"}});
    Catalog catalog(db_);
    ListPtr offers = catalog.CatalogDict()->Get("offers").AsList();

    KXMarketOffer house(offers->Get(0).AsDictionary());
    EXPECT_EQ(house.identity, 10);
    EXPECT_EQ(house.type, "building");
    EXPECT_EQ(house.itemName, "House");
    EXPECT_EQ(house.description, "A small house");
    // The gold price from the row's defaults plus the jelly price of 3 set above.
    EXPECT_EQ(house.cost->size(), 2u);
    EXPECT_EQ(house.cost->at(2), 3);
    // An item grants nothing by real money, so its data is null, while the real-money offer below
    // has data and an empty cost.
    EXPECT_EQ(house.data, nullptr);
    // This and the other values not set above, such as the height of 30 and the sale of 0.25, come
    // from the defaults of ItemRow.
    EXPECT_EQ(house.width, 40);
    EXPECT_EQ(house.height, 30);
    EXPECT_EQ(house.texture, "house.png");
    EXPECT_EQ(house.material, std::nullopt);
    EXPECT_EQ(house.microEventDID, 7);
    EXPECT_TRUE(house.microEventOnly);
    EXPECT_TRUE(house.isSaleItem);
    EXPECT_FALSE(house.isNewItem);
    EXPECT_TRUE(house.isLimitedItem);
    EXPECT_FLOAT_EQ(house.salePercent, 0.25f);
    EXPECT_FALSE(house.itemLocked);

    KXMarketOffer coins(offers->Get(1).AsDictionary());
    // The inner offer is the store code.
    EXPECT_EQ(coins.innerOffer, "coins");
    EXPECT_TRUE(coins.cost->empty());
    ASSERT_NE(coins.data, nullptr);
    EXPECT_EQ(coins.data->at(3), 100);
    EXPECT_EQ(coins.type, std::nullopt);
    EXPECT_EQ(coins.microEventDID, -1);

    // "display" needs "display.default"; "display.default" alone sets nothing.
    DictPtr offer = Dictionary::Create();
    // Identity and cost are enough to construct an offer; the display fields then stay at null and
    // 0.
    offer->Set("identity", 1);
    offer->Set("cost", Dictionary::Create());
    DictPtr defaults = Dictionary::Create();
    defaults->Set("texture", "t.png");
    offer->Set("display.default", defaults);
    KXMarketOffer bare(offer);
    EXPECT_EQ(bare.texture, std::nullopt);
    EXPECT_EQ(bare.width, 0);
    offer->Remove("display.default");
    DictPtr display = Dictionary::Create();
    display->Set("width", 4);
    display->Set("height", 5);
    offer->Set("display", display);
    EXPECT_THROW(KXMarketOffer{offer}, KeyNotFoundException);
    offer->Remove("cost");
    EXPECT_THROW(KXMarketOffer{offer}, KeyNotFoundException);
}

TEST_F(CatalogTest, NameAndTypeOfADidComeFromItsOfferCategoryAndBlueprint) {
    std::vector<ItemRow> items = {{10}, {11}, {12, "trees"}};
    // Sets a type on offer 11 that differs from the "building" of its category.
    items[1].type = "decoration";
    LoadSheets(std::vector<CategoryRow>{{"buildings"}, {"trees"}}, items, std::nullopt);
    Catalog catalog(db_);
    AddBlueprint("building_10", 10, "House", 1);
    // Keyed by the type word of the category, "building", although the offer's own type is
    // "decoration": the lookup goes by the category and the reported type by the offer.
    AddBlueprint("building_11", 11, "Bench", 1);
    // The "trees" category names no item type: its blueprint is looked up without a word.
    catalog.CatalogDict()->Get("market").AsList()->Get(1).AsDictionary()->Remove("type");

    struct Case {
        int32_t did;
        std::optional<std::string> name;
        std::optional<std::string> type;
    };
    const Case cases[] = {
        {10, "House", "buildings"},   // no offer type: the category's name
        {11, "Bench", "decoration"},  // the offer's own type wins
        {12, "", "trees"},            // no blueprint "_12" (yet)
        {99, "", ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand to prove that both outputs are overwritten, even for the unknown did
        // 99, which gives empty texts rather than null.
        std::optional<std::string> name = "x";
        std::optional<std::string> type = "x";
        catalog.GetNameAndTypeForDID(c.did, name, type);
        EXPECT_EQ(name, c.name) << c.did;
        EXPECT_EQ(type, c.type) << c.did;
    }
    // The empty type word names "_12".
    AddBlueprint("_12", 12, "Oak", 1);
    std::optional<std::string> name;
    std::optional<std::string> type;
    // The same catalog now finds "Oak", so blueprints are looked up at the time of the call and
    // not when the catalog is built.
    catalog.GetNameAndTypeForDID(12, name, type);
    EXPECT_EQ(name, "Oak");
    EXPECT_EQ(type, "trees");
}

TEST_F(CatalogTest, InventoryItemsCompareLocalisedNamesInTheDeviceCollation) {
    Language::SetCurrentSheet({{"!!APPLE", "apple"}, {"!!ZEBRA", "Zebra"}});
    // The items differ in display name alone, so nothing else can affect the order.
    auto item = [](std::optional<std::string> name) {
        return KXInventoryItem(nullptr, {}, "building", std::move(name), "d", "i.png", true, "m");
    };
    const KXInventoryItem apple = item("!!APPLE");
    const KXInventoryItem zebra = item("!!ZEBRA");
    const KXInventoryItem upperApple = item("Apple");

    // Not by code point, where capitals come first: "C" names no culture and gets the root
    // order.
    platform::DeviceFacts::Overrides overrides;
    overrides.locale = "C";
    platform::DeviceFacts::SetOverrides(overrides);
    EXPECT_LT(apple.CompareTo(zebra), 0);
    // The sheet turns "!!APPLE" into "apple", and a name it does not list stands for itself, so
    // the two are equal.
    EXPECT_EQ(apple.CompareTo(item("apple")), 0);

    // A locale without data here: letters first, case only between equal letters.
    overrides.locale = "xx_NOWHERE";
    platform::DeviceFacts::SetOverrides(overrides);
    EXPECT_LT(apple.CompareTo(zebra), 0);
    EXPECT_GT(zebra.CompareTo(apple), 0);
    // With equal letters the lower case comes first.
    EXPECT_LT(apple.CompareTo(upperApple), 0);
    EXPECT_EQ(apple.CompareTo(item("apple")), 0);
    // An item without a name sorts before a named one.
    EXPECT_LT(item(std::nullopt).CompareTo(apple), 0);

    std::vector<KXInventoryItem> sorted = {zebra, upperApple, apple};
    // CompareTo answers below, at or above zero, while std::sort wants a plain less-than.
    std::sort(sorted.begin(), sorted.end(), [](const KXInventoryItem& a, const KXInventoryItem& b) {
        return a.CompareTo(b) < 0;
    });
    // The item keeps its raw key; the localised name serves the comparison.
    EXPECT_EQ(sorted[0].displayName, "!!APPLE");
    EXPECT_EQ(sorted[1].displayName, "Apple");
    EXPECT_EQ(sorted[2].displayName, "!!ZEBRA");
}

TEST_F(CatalogTest, InventoryItemDebugText) {
    auto blueprint = std::make_shared<Blueprint>();
    blueprint->Invariable().SetItem("did", 42);
    auto entity = std::make_shared<CoreEntity>(Identity("e1"), *blueprint);
    KXInventoryItem item(entity, {{1, Identity("r1")}}, "building", "!!HOUSE", std::nullopt,
                         "house.png", false, "intro.mp4");
    // The entity appears as its did alone, the absent description is written as null, and the
    // associated entities are left out.
    EXPECT_EQ(item.ToString(),
              R"({"entity.did":42,"itemType":"building","displayName":"!!HOUSE",)"
              R"("iconFilename":"house.png","description":null,"discardable":false,)"
              R"("movieFileName":"intro.mp4"})");
    EXPECT_EQ(item.associatedEntities.size(), 1u);
}

TEST_F(CatalogTest, LevelUpReportsTheOffersItUnlocks) {
    std::vector<ItemRow> items = {{10}, {11}, {12, "buildings", 0}, {13, "trees"}};
    // "empty" has no items and is there to draw the warning checked below.
    AddSheet("ItemCategories",
             CategoriesText({{"buildings"}, {"empty"}, {"trees", "market", "building"}}));
    AddSheet("ItemIdentities", ItemsText(items));
    LoadStandardSheets();
    MakeGame();
    // Built after all sheets are loaded, and attached to the game because Add is given the game
    // and reports unlocks through it.
    game_->catalog = std::make_shared<Catalog>(db_);
    // The third number is the level that unlocks the offer: House 3, Shed 2, Hidden 3, Oak 4.
    AddBlueprint("building_10", 10, "House", 3);
    AddBlueprint("building_11", 11, "Shed", 2);
    AddBlueprint("building_12", 12, "Hidden", 3);  // not shown in the store
    AddBlueprint("building_13", 13, "Oak", 4);

    const auto unlocks = [] {
        std::vector<std::string> out;
        for (const std::string& event : test::AnalyticsRecord::EventParameters("featureUnlocked"))
            out.push_back(event);
        return out;
    };
    // Resource 4 is the level. Starting at 2 puts Shed's level behind the player, so it must not
    // be reported.
    resources_->Resources().at(4)->SetAmounts(2, 0);
    resources_->Add(4, 1, *game_);  // 2 -> 3
    // Hidden also unlocks at 3 but belongs to no category, so House stands alone. Its feature type
    // is the analytics name of "buildings".
    EXPECT_EQ(unlocks(),
              (std::vector<std::string>{R"({"featureName":"House","featureType":"Characters"})"}));
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Market category empty has no offers"));

    // Clears the events recorded so far, so that the next list holds just what the next call
    // reports.
    platform::EventAnalyticsService::Reset();
    // Levels jumped over count too: Oak at 4 is reported though the player lands on 5, and House
    // at 3 is not reported again.
    resources_->Add(4, 2, *game_);  // 3 -> 5 passes level 4 only
    EXPECT_EQ(unlocks(),
              (std::vector<std::string>{R"({"featureName":"Oak","featureType":"Trees"})"}));

    platform::EventAnalyticsService::Reset();
    resources_->Add(5, 10, *game_);  // XP: no level-up, no unlocks
    EXPECT_TRUE(unlocks().empty());
}

}  // namespace
}  // namespace town
