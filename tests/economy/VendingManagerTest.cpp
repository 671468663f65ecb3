// Vendors and their stock from the sheets, the restock draws, the saved offers and the "va"
// purchase record.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "economy/vending/VendingDecorator.h"
#include "economy/vending/VendingManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "platform/services/Random.h"
#include "support/EconomySheets.h"
#include "world/simulation/KindBlueprints.h"
#include "world/simulation/entities/EntityCtor.h"

namespace town {
namespace {

using platform::LogLevel;

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(TOWN_SOURCE_DIR) + "/tests/economy/fixtures/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Write(const Value& value) { return Json::Write(value); }

class VendingManagerTest : public test::EconomySheetsFixture {
  protected:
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
    EXPECT_EQ(bread.Costs()->Count(), 2u);
    EXPECT_TRUE(log_.Contains(LogLevel::Error,
                              "Vending Stock Collision!\nOld=[VendorStock "
                              "(did=501, name=Bread, minLevel=1, prices=2)]\n"
                              "New=[VendorStock (did=501, name=Bread again, "
                              "minLevel=1, prices=1)]"));
    EXPECT_EQ(vending_->GetStock(999), nullptr);
    ListPtr records = VendingManager::GetStockDataFromSpread(db_);
    EXPECT_EQ(Write(records->Get(0)),
              R"({"type":"vendor_stock","did":501,"min_level":1,"name":"Bread",)"
              R"("description":"A loaf","icon":"bread.png","reward":{"resources":{"101":1}},)"
              R"("instances":[5,10],"costs":[{"p":0.7,"value":{"3":100}},)"
              R"({"p":0.3,"value":{"2":2}}]})");
}

TEST_F(VendingManagerTest, MissingSheetsLoadNothing) {
    AddConversionsSheet();
    ASSERT_TRUE(Load());
    VendingManager vending(db_);
    EXPECT_EQ(vending.VendorDefinitionCount(), 0u);
    EXPECT_EQ(vending.StockCount(), 0u);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Cannot find database with sheet name: Vendors"));
    EXPECT_TRUE(
        log_.Contains(LogLevel::Error, "Cannot find database with sheet name: VendingStock"));
}

}  // namespace
}  // namespace town
