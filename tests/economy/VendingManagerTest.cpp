// Vendors and their stock from the sheets, the restock draws, the saved offers and the "va"
// purchase record.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "economy/vending/VendingDecorator.h"
#include "economy/vending/VendingManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/actions/RestockVendorAction.h"
#include "platform/services/Random.h"
#include "support/EconomySheets.h"
#include "world/simulation/KindBlueprints.h"
#include "world/simulation/entities/EntityCtor.h"

namespace town {
namespace {

using platform::LogLevel;

// Tests vendors from sheet text to restocked offers and back through a saved restock record.
// Sheets come either from fixture files or from small row structs that the helpers turn into CSV;
// they are added and loaded into db_ before a VendingManager is built from it. Restocking goes
// through a building's vendor decorator, and the resulting offers are looked up by the building's
// id. Draws use the shared random generator, so the fixtures seed it first, and the statistical
// tests compare shares over thousands of offers with a tolerance.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(TOWN_SOURCE_DIR) + "/tests/economy/fixtures/" + name);
    std::stringstream text;
    // A file that cannot be opened adds nothing to the stream, so the result is then an empty
    // string.
    text << in.rdbuf();
    return text.str();
}

std::string Write(const Value& value) { return Json::Write(value); }

// One "VendingStock" row: quantities and (cost type, odds, amount) prices, padded to the sheet's
// widest row with -1.
struct StockRow {
    // An empty quantities or prices list is allowed and becomes filler columns; the draw tests use
    // such rows for stock without a quantity or without a price.
    int did;
    std::vector<int> quantities;
    std::vector<std::tuple<int, float, int>> prices;
};

// One "Vendors" row.
struct VendorRow {
    int did;
    std::vector<int> general;
    std::vector<int> special;
};

// Numbers the columns from 1 and puts a comma before each name, so the result is appended to a
// header that already has a column. Columns("i_instance ", 2) gives ",i_instance 1,i_instance 2".
std::string Columns(const std::string& prefix, size_t count) {
    std::string out;
    for (size_t i = 1; i <= count; ++i) out += "," + prefix + std::to_string(i);
    return out;
}

// Must be given the same count as the matching Columns call, or the cells after it shift under the
// wrong headers. Padded({5}, 3) gives ",5,-1,-1".
std::string Padded(const std::vector<int>& values, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += "," + std::to_string(i < values.size() ? values[i] : -1);
    return out;
}

std::string VendorsSheet(const std::vector<VendorRow>& rows) {
    // Starting at 1 keeps one column for each list even when no row has an item for it; that
    // column then holds -1.
    size_t general = 1, special = 1;
    for (const VendorRow& r : rows) {
        general = std::max(general, r.general.size());
        special = std::max(special, r.special.size());
    }
    std::string text =
        "i_id,i_did,i_general items,i_special items,i_background color r,"
        "i_background color g,i_background color b,s_session action id,"
        "s_cancel button texture,s_title texture,s_title icon texture,s_button label,"
        "s_open sound,s_close sound,s_music,i_jelly restock cost" +
        Columns("i_general item did ", general) + Columns("i_special item did ", special) +
        "\ncolumns\n";
    int key = 0;
    for (const VendorRow& r : rows) {
        // The cells follow the header's order: key, did, the two list widths, then twelve fixed
        // values. The last of these, 5, is the restock cost behind the rush cost tests, and the
        // "null" before it is the music. The widths are those of the widest row, not of this one.
        text += std::to_string(key++) + "," + std::to_string(r.did) + "," +
                std::to_string(general) + "," + std::to_string(special) +
                ",0,0,0,s,c,t,i,Buy,o,c,null,5" + Padded(r.general, general) +
                Padded(r.special, special) + "\n";
    }
    return text;
}

// Same scheme as VendorsSheet, but a price takes three neighbouring columns: type, odds and
// amount. The counts written into each row are the sheet's widest, so shorter rows rely on the
// filler cells to mark where their own data ends.
std::string StockSheet(const std::vector<StockRow>& rows) {
    size_t quantities = 1, prices = 1;
    for (const StockRow& r : rows) {
        quantities = std::max(quantities, r.quantities.size());
        prices = std::max(prices, r.prices.size());
    }
    std::string text =
        "i_id,i_did,i_max instances,i_max costs,i_min level,s_name,s_description,s_icon,"
        "i_recipe did" +
        Columns("i_instance ", quantities);
    for (size_t i = 1; i <= prices; ++i) {
        const std::string n = std::to_string(i);
        text += ",i_cost type " + n + ",f_cost odds " + n + ",i_cost " + n;
    }
    text += "\ncolumns\n";
    int key = 0;
    for (const StockRow& r : rows) {
        // After the two counts come level 1, the name, description and icon, and recipe 101, the
        // same for all rows; the quantities have to follow directly.
        text += std::to_string(key++) + "," + std::to_string(r.did) + "," +
                std::to_string(quantities) + "," + std::to_string(prices) + ",1,n,d,i,101" +
                Padded(r.quantities, quantities);
        for (size_t i = 0; i < prices; ++i) {
            if (i < r.prices.size()) {
                const auto& [type, odds, amount] = r.prices[i];
                // to_string writes a float with six decimals, so odds of 0.7 appear as 0.700000.
                text += "," + std::to_string(type) + "," + std::to_string(odds) + "," +
                        std::to_string(amount);
            } else {
                // Type -1 marks a price column as unused. The row of stock 621 has nothing but
                // such columns, which is how it comes to have no price.
                text += ",-1,0,0";
            }
        }
        text += "\n";
    }
    return text;
}

// A vendor building of that vendor id, with the blueprint's restock periods.
EntityPtr VendorBuilding(int32_t vendorId, const char* id = "v1") {
    return EntityCtor(test::KindBlueprints::Make(EntityType::BUILDING, 20,
                                                 {{"product", Value()},
                                                  {"vendor_id", vendorId},
                                                  {"restock_time", 3600},
                                                  {"special_time", 86400}}))
        .Create(Identity(id));
}

class VendingManagerTest : public test::EconomySheetsFixture {
  protected:
    // The manager reads its definitions from db_ in the constructor, so both sheets must be added
    // and loaded before it is made.
    void LoadFixtures() {
        AddSheet("Vendors", Fixture("Vendors.csv"));
        AddSheet("VendingStock", Fixture("VendingStock.csv"));
        ASSERT_TRUE(Load());
        platform::Random::Shared().Seed(1);
        vending_ = std::make_unique<VendingManager>(db_);
    }

    std::unique_ptr<VendingManager> vending_;
};

TEST_F(VendingManagerTest, SheetsGiveDefinitionsAndStock) {
    LoadFixtures();
    EXPECT_EQ(vending_->VendorDefinitionCount(), 3u);
    EXPECT_EQ(vending_->StockCount(), 4u);

    // Did 1 occurs twice in the sheet. The first row is kept and the later one, with general stock
    // 503, appears in the log as New.
    const VendorDefinition& shop = *vending_->GetVendorDefinition(1);
    // The first row's counts hold for every row: four general columns, one special.
    EXPECT_EQ(shop.generalStock, (std::vector<int32_t>{501, 502, 504}));
    EXPECT_EQ(shop.specialStock, (std::vector<int32_t>{504}));
    EXPECT_EQ(shop.backgroundColor, (std::vector<int32_t>{250, 220, 160}));
    EXPECT_EQ(shop.sessionActionId, "shop");
    EXPECT_EQ(shop.titleIconTexture, "Icon.png");
    EXPECT_EQ(shop.music, std::nullopt);  // "null"
    EXPECT_EQ(Write(Value(shop.RushCost()->ToDict())), R"({"2":5})");
    EXPECT_EQ(shop.InstanceCount(), VendorDefinition::COUNT);
    EXPECT_TRUE(log_.Contains(LogLevel::Error,
                              "Vendor Definition Collision!\nOld=[VendorDefinition (did=1, "
                              "general=[501,502,504], special=[504], count=12)]\nNew="
                              "[VendorDefinition (did=1, general=[503], special=[], count=12)]"));
    const VendorDefinition& stall = *vending_->GetVendorDefinition(2);
    EXPECT_TRUE(stall.generalStock.empty());
    EXPECT_EQ(stall.music, std::nullopt);  // empty
    // Key 3 is missing: the walk goes on to key 4.
    EXPECT_EQ(vending_->GetVendorDefinition(3)->music, "tune");
    EXPECT_EQ(vending_->GetVendorDefinition(9), nullptr);

    const VendorStock& bread = *vending_->GetStock(501);
    EXPECT_EQ(bread.Name(), "Bread");
    EXPECT_EQ(bread.Description(), "A loaf");
    EXPECT_EQ(bread.MinimumLevel(), 1);
    EXPECT_EQ(bread.Icon(), "bread.png");
    // Stock follows the same rule as vendors: two prices belong to the first row 501, while the
    // rejected "Bread again" has one.
    EXPECT_EQ(bread.Costs()->Count(), 2u);
    EXPECT_TRUE(log_.Contains(LogLevel::Error,
                              "Vending Stock Collision!\nOld=[VendorStock "
                              "(did=501, name=Bread, minLevel=1, prices=2)]\n"
                              "New=[VendorStock (did=501, name=Bread again, "
                              "minLevel=1, prices=1)]"));
    EXPECT_EQ(vending_->GetStock(999), nullptr);
    ListPtr records = VendingManager::GetStockDataFromSpread(db_);
    // Shows how a row maps to a record: the recipe becomes a reward of one unit, quantities become
    // the instances list, and a price becomes its odds p with the amount keyed by cost type.
    EXPECT_EQ(Write(records->Get(0)),
              R"({"type":"vendor_stock","did":501,"min_level":1,"name":"Bread",)"
              R"("description":"A loaf","icon":"bread.png","reward":{"resources":{"101":1}},)"
              R"("instances":[5,10],"costs":[{"p":0.7,"value":{"3":100}},)"
              R"({"p":0.3,"value":{"2":2}}]})");
}

TEST_F(VendingManagerTest, MissingSheetsLoadNothing) {
    AddConversionsSheet();
    ASSERT_TRUE(Load());
    // Construction still succeeds without the sheets: the manager is empty and logs one error
    // naming each sheet.
    VendingManager vending(db_);
    EXPECT_EQ(vending.VendorDefinitionCount(), 0u);
    EXPECT_EQ(vending.StockCount(), 0u);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Cannot find database with sheet name: Vendors"));
    EXPECT_TRUE(
        log_.Contains(LogLevel::Error, "Cannot find database with sheet name: VendingStock"));
}

// Vendors 1 to 5 over items 601 to 615 (5 or 10 units; 100 coins at 0.7, 2 gems at 0.3), 620 (no
// quantity, 7 coins), 621 (no price) and 622 (odds short of 1).
class VendingDrawTest : public test::EconomySheetsFixture {
  protected:
    void SetUp() override {
        EconomySheetsFixture::SetUp();
        std::vector<StockRow> stock;
        std::vector<int> fifteen;
        for (int did = 601; did <= 615; ++did) {
            stock.push_back({did, {5, 10}, {{3, 0.7f, 100}, {2, 0.3f, 2}}});
            fifteen.push_back(did);
        }
        // An empty quantity list leads to offers of one unit, and an empty price list to no offer.
        // The odds of 622 add up to 0.4, leaving 0.6 of the range without a price of its own.
        stock.push_back({620, {}, {{3, 1.0f, 7}}});
        stock.push_back({621, {4}, {}});
        stock.push_back({622, {1}, {{3, 0.2f, 10}, {2, 0.2f, 1}}});
        AddSheet("Vendors", VendorsSheet({{1, {601, 602, 603}, {}},
                                          {2, fifteen, {620}},
                                          {3, {}, {620}},
                                          {4, {999, 620, 621}, {}},
                                          {5, {622}, {}}}));
        AddSheet("VendingStock", StockSheet(stock));
        ASSERT_TRUE(Load());
        // Seeded before the manager is built; the repeatability test repeats these two steps in
        // this order.
        platform::Random::Shared().Seed(7);
        vending_ = std::make_unique<VendingManager>(db_);
    }

    // Restocks the vendor's general offers that many times; each table, slot -> stock did.
    std::vector<std::map<int32_t, VendingInstancePtr>> Restock(int32_t vendorId, int times) {
        EntityPtr building = VendorBuilding(vendorId);
        auto vendor = building->GetDecorator<VendingDecorator>();
        std::vector<std::map<int32_t, VendingInstancePtr>> tables;
        for (int i = 0; i < times; ++i) {
            vending_->GenerateNewGeneralInstances(*vendor);
            // The table is copied because the getter returns a pointer to the manager's own, and
            // later restocks would otherwise show through in earlier results.
            tables.push_back(*vending_->GetVendingInstances(building->Id()));
        }
        return tables;
    }

    std::unique_ptr<VendingManager> vending_;
};

TEST_F(VendingDrawTest, ThreeItemsFillTwelveSlots) {
    std::map<int32_t, int> inFirstSlot, drawnLater;
    int offers = 0, fives = 0, coins = 0;
    for (const auto& table : Restock(1, 1000)) {
        ASSERT_EQ(table.size(), 12u);
        // The first listed item always ends last of the shuffled three.
        EXPECT_EQ(table.at(2)->stockId, 601);
        EXPECT_EQ((std::set<int32_t>{table.at(0)->stockId, table.at(1)->stockId}),
                  (std::set<int32_t>{602, 603}));
        ++inFirstSlot[table.at(0)->stockId];
        for (int32_t slot = 3; slot < 12; ++slot) ++drawnLater[table.at(slot)->stockId];
        for (const auto& [slot, offer] : table) {
            EXPECT_EQ(offer->slotId, slot);
            EXPECT_FALSE(offer->special);
            ++offers;
            if (offer->remaining == 5) ++fives;
            EXPECT_TRUE(offer->remaining == 5 || offer->remaining == 10) << offer->remaining;
            if (Write(Value(offer->cost->ToDict())) == R"({"3":100})") ++coins;
        }
    }
    // Both orders have to turn up within the 1000 restocks, which shows that the shuffle does move
    // items.
    EXPECT_EQ(inFirstSlot.size(), 2u);
    // Slots 3 to 11 are independent draws over all three items.
    for (int32_t did : {601, 602, 603}) EXPECT_NEAR(drawnLater[did] / 9000.0, 1.0 / 3, 0.03);
    // Of the 12000 offers about half should have 5 units, as the two quantities are equally
    // likely, and about 8400 should cost coins at odds of 0.7.
    EXPECT_NEAR(fives / static_cast<double>(offers), 0.5, 0.03);
    EXPECT_NEAR(coins / static_cast<double>(offers), 0.7, 0.03);
}

TEST_F(VendingDrawTest, FifteenItemsNeverOfferTheFirstListed) {
    std::set<int32_t> offered;
    for (const auto& table : Restock(2, 1000)) {
        ASSERT_EQ(table.size(), 12u);
        for (const auto& [slot, offer] : table) offered.insert(offer->stockId);
    }
    // The first listed item ends last in the shuffle, here at position 14, and the offers stop at
    // slot 11. The other fourteen items must each be offered at least once.
    EXPECT_EQ(offered.count(601), 0u);
    EXPECT_EQ(offered.size(), 14u);
}

TEST_F(VendingDrawTest, OneSeedGivesTheSameOffers) {
    // Compares offers by text, since the two runs create separate objects; the map yields them in
    // slot order.
    auto slots = [](const std::map<int32_t, VendingInstancePtr>& table) {
        std::vector<std::string> out;
        for (const auto& [slot, offer] : table) out.push_back(offer->ToString());
        return out;
    };
    const auto first = Restock(2, 3);
    // The first run started from this seed in SetUp, so the seed and a new manager bring back the
    // same starting point. The earlier tables are copies and outlive the manager that made them.
    platform::Random::Shared().Seed(7);
    vending_ = std::make_unique<VendingManager>(db_);
    const auto again = Restock(2, 3);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(slots(first[i]), slots(again[i]));
}

TEST_F(VendingDrawTest, SpecialOfferAndItsAbsence) {
    EntityPtr shop = VendorBuilding(2);
    auto vendor = shop->GetDecorator<VendingDecorator>();
    vending_->GenerateNewSpecialInstances(*vendor);
    ASSERT_EQ(vending_->GetSpecialInstances(shop->Id())->size(), 1u);
    // No quantity listed: one unit.
    EXPECT_EQ(vending_->GetSpecialInstance(shop->Id())->ToString(),
              R"([VendingInstance (vendorStockId= 620, cost= {"3":7}, slotId= 0, remaining= 1, )"
              R"(special= True)])");

    // An empty special list makes no offer and keeps an earlier one.
    EntityPtr plain = VendorBuilding(1, "v2");
    vending_->GenerateNewSpecialInstances(*plain->GetDecorator<VendingDecorator>());
    EXPECT_EQ(vending_->GetSpecialInstances(plain->Id()), nullptr);
    DictPtr saved = Json::Parse(R"({"0":{"slot_id":0,"stock_id":620,"remaining":2,)"
                                R"("cost":{"3":7},"special":true}})")
                        .AsDictionary();
    // Two units are loaded because a fresh offer of 620 would have one, so the final check can
    // tell a kept offer from a new one.
    vending_->LoadVendorInstances(plain->Id(), nullptr, saved);
    vending_->GenerateNewSpecialInstances(*plain->GetDecorator<VendingDecorator>());
    EXPECT_EQ(vending_->GetSpecialInstance(plain->Id())->remaining, 2);
}

TEST_F(VendingDrawTest, StockThatCannotMakeAnOffer) {
    struct Case {
        const char* name;
        int32_t vendorId;
        // Zero means that no offer may appear; another value is the least that the fullest of the
        // 50 tables must reach.
        size_t offers;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"empty general list", 3, 0, {"Vendor 3 has no general stock"}},
        {"unknown did and an item without price",
         4,
         4,  // 620 in its shuffled slot and in the draws past the list, never the other two
         {"Vendor 4 names unknown stock 999", "Vending stock 621 has no price"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops lines from loading and from the previous case, so the counts below cover this
        // case's restocks.
        log_.ClearLines();
        EntityPtr building = VendorBuilding(c.vendorId);
        auto vendor = building->GetDecorator<VendingDecorator>();
        // Loading an empty table first gives the building an entry, so the lookup in the loop has
        // a table to return even when the restock makes no offer.
        vending_->LoadVendorInstances(building->Id(), Dictionary::Create(), nullptr);
        size_t most = 0;
        for (int i = 0; i < 50; ++i) {
            vending_->GenerateNewGeneralInstances(*vendor);
            const auto& table = *vending_->GetVendingInstances(building->Id());
            most = std::max(most, table.size());
            for (const auto& [slot, offer] : table) EXPECT_EQ(offer->stockId, 620);
        }
        if (c.offers == 0) {
            EXPECT_EQ(most, 0u);
        } else {
            EXPECT_GE(most, c.offers);
        }
        // Logged once per restock for the empty list, once in all for the rest.
        const std::vector<std::string> errors = log_.Texts(LogLevel::Error);
        for (const std::string& error : c.errors)
            EXPECT_EQ(std::count(errors.begin(), errors.end(), error), c.offers == 0 ? 50 : 1)
                << error;
    }
}

// Stock 622 is vendor 5's sole item, so 200 restocks give 2400 offers of it. Coins keep their odds
// of 0.2, and the last price gets its own 0.2 plus the uncovered 0.6, which makes 0.8.
TEST_F(VendingDrawTest, ADrawPastTheOddsTakesTheLastPrice) {
    std::map<std::string, int> prices;
    for (const auto& table : Restock(5, 200))
        for (const auto& [slot, offer] : table) ++prices[Write(Value(offer->cost->ToDict()))];
    // The size has to be checked first, because operator[] below would insert a missing price.
    EXPECT_EQ(prices.size(), 2u);
    EXPECT_NEAR(prices[R"({"3":10})"] / 2400.0, 0.2, 0.03);
    EXPECT_NEAR(prices[R"({"2":1})"] / 2400.0, 0.8, 0.03);
}

TEST_F(VendingDrawTest, AVendorIdWithoutDefinitionRaises) {
    auto vendor = VendorBuilding(9)->GetDecorator<VendingDecorator>();
    // GetVendorDefinition returns null for an unknown id, but restocking raises instead of making
    // an empty table.
    EXPECT_THROW(vending_->GenerateNewGeneralInstances(*vendor), KeyNotFoundException);
    EXPECT_THROW(vending_->GenerateNewSpecialInstances(*vendor), KeyNotFoundException);
}

TEST_F(VendingDrawTest, RushHalfwayCostsHalfRoundedUp) {
    const CostPtr rush = vending_->GetVendorDefinition(1)->RushCost();
    // Half of the rush cost of 5 is 2.5, which is charged as 3.
    EXPECT_EQ(Write(Value(Cost::Prorate(rush, 0.5f)->ToDict())), R"({"2":3})");
}

TEST_F(VendingDrawTest, RestockRecordRoundTripsTheOffers) {
    EntityPtr building = VendorBuilding(2);
    auto vendor = building->GetDecorator<VendingDecorator>();
    vending_->GenerateNewGeneralInstances(*vendor);
    vending_->GenerateNewSpecialInstances(*vendor);
    auto record = RestockVendorAction::Create(building->Id(), 10, 20,
                                              vending_->GetVendingInstances(building->Id()),
                                              vending_->GetSpecialInstances(building->Id()));
    const std::string line = Write(Value(record->ToDict()));
    auto read = RestockVendorAction::FromDict(Json::Parse(line).AsDictionary());

    auto game = std::make_shared<Game>();
    // This manager shares the sheets but has no offers yet, so whatever it holds after Apply came
    // from the record.
    game->vendingManager = std::make_shared<VendingManager>(db_);
    const VendingManager& other = *game->vendingManager;
    read->Apply(*game, 0);
    // The null and size checks come before the loop, which looks up each slot of the first table
    // in the second. The offers' text covers stock, cost, slot, remaining units and the special
    // flag.
    auto same = [&](const VendingManager::SlotTable* a, const VendingManager::SlotTable* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(a->size(), b->size());
        for (const auto& [slot, offer] : *a) EXPECT_EQ(offer->ToString(), b->at(slot)->ToString());
    };
    same(vending_->GetVendingInstances(building->Id()), other.GetVendingInstances(building->Id()));
    same(vending_->GetSpecialInstances(building->Id()), other.GetSpecialInstances(building->Id()));
}

}  // namespace
}  // namespace town
