// The vendor and crafting windows over the shipped demo economy: the bakery's owned and
// purchasable slots, its cookbook sorted by product group without the ungrouped recipe and
// scrolled back to its last pick when reopened, and the vendors with and without a colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../residents/ResidentTownFixture.h"
#include "ShellKinds.h"
#include "economy/crafting/CraftingCookbook.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/crafting/ProductionSlotTable.h"
#include "economy/vending/VendingManager.h"
#include "economy/vending/VendorDefinition.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/crafting/KXGUICraftingScreen.h"
#include "gui/screens/vending/KXGUIVendorScreen.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "platform/engine/Transform.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

constexpr int32_t kBakery = 20;

class DemoEconomyWindowsTest : public ResidentTownFixture {
  protected:
    void SetUp() override {
        ResidentTownFixture::SetUp();
        bakery_ = game_->simulation->FindSimulated(std::optional<int32_t>(kBakery));
        ASSERT_NE(bakery_, nullptr);
        game_->selected = bakery_;
        cookbook_ = game_->craftManager->GetCookbookById(CraftingCookbook::DEFAULT_ID);
        ASSERT_NE(cookbook_, nullptr);
        // A player far enough on to have learnt every recipe of the book.
        for (int32_t did : cookbook_->GetRecipes()) game_->craftManager->UnlockRecipe(did, *game_);
    }
    void TearDown() override {
        game_->selected = nullptr;
        ResidentTownFixture::TearDown();
    }
    std::shared_ptr<KXGUICraftingScreen> OpenCrafting() {
        const auto& tables = game_->craftManager->ProductionSlotTables();
        const auto table = tables.find(kBakery);
        EXPECT_NE(table, tables.end());
        if (table == tables.end()) return nullptr;
        auto screen = KXUIBuilder::MakeAndPushCraftingUI(
            TheSession(), nullptr, [] {}, nullptr, nullptr, nullptr, cookbook_, nullptr, {},
            nullptr, table->second->MinSlots(), table->second->MaxSlots(), nullptr);
        Frames(8);  // slid in, its region ready and its slots made
        return screen;
    }

    Simulated* bakery_ = nullptr;
    CraftingCookbookPtr cookbook_;
};

TEST_F(DemoEconomyWindowsTest, TheBakeryOwnsTwoOfFourSlotsAndListsItsGroupedRecipes) {
    EXPECT_EQ(cookbook_->GetRecipes().size(), 9u);
    auto screen = OpenCrafting();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ShellKinds(*screen), "AALLUUU");
    // The bakery group, highest group order first, then the orchard's; the jam belongs to no
    // group.
    const std::map<std::string, int32_t> expected = {
        {"Slot_111", 0}, {"Slot_110", 1}, {"Slot_109", 2}, {"Slot_90", 3},
        {"Slot_108", 4}, {"Slot_103", 5}, {"Slot_101", 6}, {"Slot_112", 7},
    };
    for (const auto& [id, index] : expected) screen->sessionActionIdSearchRequests.insert(id);
    screen->sessionActionIdSearchRequests.insert("Slot_113");
    screen->CreateUI(cookbook_, nullptr, 2, 4, nullptr);
    EXPECT_EQ(screen->region->createSlotActions.size(), 8u);
    EXPECT_EQ(screen->sessionActionSlotMap, expected);
}

TEST_F(DemoEconomyWindowsTest, AReopenedCookbookScrollsBackToItsLastPickedRecipe) {
    // The book with the orchard's apples too: nine grouped recipes, five columns, one more than
    // the list shows.
    constexpr int32_t kApples = 502;
    auto book = std::make_shared<CraftingCookbook>(*cookbook_);
    book->recipes.push_back(kApples);
    game_->craftManager->UnlockRecipe(kApples, *game_);
    cookbook_ = book;
    auto screen = OpenCrafting();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->region, nullptr);
    ASSERT_EQ(screen->region->createSlotActions.size(), 9u);
    const platform::Vector3 start = screen->region->Marker()->tform()->localPosition();
    EXPECT_LT(screen->region->MaxScroll().x, screen->region->MinScroll().x);
    // The apples, last in the list, picked: the list is scrolled back to the start, then the
    // window opened again, as the mode opens it for the same building.
    screen->HighlightSlot(TheSession(), game_->craftManager->GetRecipeById(kApples));
    screen->region->SetScroll(screen->region->MinScroll());
    screen->CreateUI(book, nullptr, 2, 4, nullptr);
    Frames(2);
    const platform::Vector3 reopened = screen->region->Marker()->tform()->localPosition();
    EXPECT_FLOAT_EQ(reopened.x, screen->region->MaxScroll().x);
    EXPECT_LT(reopened.x, start.x);
    // Another cookbook starts at its beginning.
    auto other = std::make_shared<CraftingCookbook>(*book);
    other->identity = book->identity + 1;
    screen->CreateUI(other, nullptr, 2, 4, nullptr);
    Frames(2);
    EXPECT_FLOAT_EQ(screen->region->Marker()->tform()->localPosition().x, start.x);
}

TEST_F(DemoEconomyWindowsTest, AWindowFromTheCacheCallsTheSlotHandlersOfItsNewOpening) {
    std::vector<std::string> calls;
    auto open = [&](const std::string& who) {
        auto note = [&calls, who](const char* what) {
            return [&calls, who, what](int32_t slot) {
                calls.push_back(who + " " + what + " " + std::to_string(slot));
            };
        };
        return KXUIBuilder::MakeAndPushCraftingUI(
            TheSession(), nullptr, [] {}, nullptr, note("rush"), nullptr, cookbook_, nullptr, {},
            nullptr, 2, 4, note("video"));
    };
    auto first = open("first");
    ASSERT_NE(first, nullptr);
    KXUIBuilder::ReleaseTopScreen();
    auto second = open("second");
    ASSERT_EQ(second, first);  // the same window, from the cache
    second->rushHandler(1);
    second->watchADHandler(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"second rush 1", "second video 0"}));
}

TEST_F(DemoEconomyWindowsTest, TheDemoVendorsSellTheirOffersWithOrWithoutAColour) {
    const struct {
        int32_t did;
        size_t general;
        size_t special;
        bool warned;
    } rows[] = {
        {1, 8, 1, false},
        {2, 1, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.did);
        VendorDefinitionPtr vendor = game_->vendingManager->GetVendorDefinition(row.did);
        ASSERT_NE(vendor, nullptr);
        EXPECT_EQ(vendor->generalStock.size(), row.general);
        EXPECT_EQ(vendor->specialStock.size(), row.special);
        LogCapture log;
        auto screen = KXUIBuilder::MakeAndPushVendorUI(
            TheSession(), nullptr, [] {}, nullptr, [] {}, vendor, {}, nullptr, nullptr, {},
            nullptr);
        ASSERT_NE(screen, nullptr);
        const std::string warning = "VendorDefinition " + std::to_string(row.did) +
                                    " does not have a background.color "
                                    "defined";
        const auto warnings = log.Texts(platform::LogLevel::Warning);
        EXPECT_EQ(std::find(warnings.begin(), warnings.end(), warning) != warnings.end(),
                  row.warned);
    }
}

}  // namespace
}  // namespace town::test
