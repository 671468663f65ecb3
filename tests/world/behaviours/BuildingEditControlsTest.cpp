// The stash and sell rule of a building over a store catalog read from its sheets: the catalog's
// own reason for not selling stands, also while a task keeps the building busy.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/Catalog.h"
#include "foundation/List.h"
#include "support/CatalogSheetRows.h"
#include "world/behaviours/BehaviourFixture.h"
#include "world/behaviours/BuildingEditControls.h"

namespace town::test {
namespace {

// Gives the world a real Catalog with two items: did 7, which may not be sold and carries its own
// reason, and did 8, a row left at its defaults. A test picks the catalog's answer by the did it
// puts on its blueprint.
class BuildingEditControlsTest : public BehaviourFixture {
  protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        ItemRow unsellable{7};
        unsellable.canSell = 0;
        unsellable.cantSell = "!!CANNOT_SELL_HOUSE";
        AddSheet("ItemCategories", CategoriesText({{"buildings"}}));
        AddSheet("ItemIdentities", ItemsText({unsellable, ItemRow{8}}));
        // Both sheets have to be added before this, and the Catalog is built from db_ only once
        // the load has succeeded.
        ASSERT_TRUE(Load());
        catalog = std::make_shared<Catalog>(db_);
        // The world gets a bare pointer; the fixture's shared_ptr is what keeps the catalog alive.
        world_->catalog = catalog.get();
    }
    void TearDown() override {
        // Members of this class are destroyed before those of the base, so the world must let go
        // of the pointer here or it would outlast its target.
        world_->catalog = nullptr;
        BehaviourFixture::TearDown();
    }

    std::shared_ptr<Catalog> catalog;
};

TEST_F(BuildingEditControlsTest, TheCatalogsSellErrorStandsWithAndWithoutATask) {
    struct Case {
        const char* name;
        int32_t did;
        bool buildingTask;
        bool stashEnabled;
        const char* stashError;
        bool sellEnabled;
        const char* sellError;
    };
    // A task blocks stash and sale alike, but its sell reason shows only where the catalog has
    // none: busy did 7 keeps "!!CANNOT_SELL_HOUSE", while busy did 8 gets the task's text.
    const Case cases[] = {
        {"unsellable, busy", 7, true, false, "!!CANNOT_STOW_TASK_BUILDING", false,
         "!!CANNOT_SELL_HOUSE"},
        {"unsellable, idle", 7, false, true, "", false, "!!CANNOT_SELL_HOUSE"},
        {"sellable, busy", 8, true, false, "!!CANNOT_STOW_TASK_BUILDING", false,
         "!!CANNOT_SELL_TASK_BUILDING"},
        {"sellable, idle", 8, false, true, "", true, ""},
    };
    int next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Busy only when asked about a particular entity; a question by did alone is answered with
        // no.
        tasks->hasActiveTasks = [&](int32_t, const std::optional<Identity>& id, bool) {
            return id && c.buildingTask;
        };
        auto print = BuildingPrint(60);
        print->Invariable().SetItem("did", c.did);
        // With no residents, the building's own task is the only thing that can make it busy.
        print->Invariable().SetItem("residents", List::Create());
        Simulated& house = Add(print, "h" + std::to_string(++next));
        ASSERT_EQ(house.Entity()->DefinitionId(), c.did);
        const BuildingEditControls::Rule rule = BuildingEditControls::StashAndSell(*world_, house);
        EXPECT_EQ(rule.stashEnabled, c.stashEnabled);
        // An absent error and an empty one count as the same here.
        EXPECT_EQ(rule.stashError.value_or(""), c.stashError);
        EXPECT_EQ(rule.sellEnabled, c.sellEnabled);
        EXPECT_EQ(rule.sellError.value_or(""), c.sellError);
    }
}

// Annexes ask their residents only when the catalog gave no sell error of its own.
TEST_F(BuildingEditControlsTest, AnAnnexAsksItsResidentsOnlyWithoutACatalogSellError) {
    struct Case {
        const char* name;
        int32_t did;
        bool annex;
        bool stashEnabled;
        const char* sellError;
    };
    // Resident 201 is busy in all three rows. The unsellable annex may still be stashed, which
    // shows that its residents were not asked; the sellable annex asks them and loses both stash
    // and sale.
    const Case cases[] = {
        {"unsellable building", 7, false, false, "!!CANNOT_SELL_HOUSE"},
        {"unsellable annex", 7, true, true, "!!CANNOT_SELL_HOUSE"},
        {"sellable annex", 8, true, false, "!!CANNOT_SELL_TASK_RESIDENT"},
    };
    // Goes by did alone, so the buildings themselves, dids 7 and 8, have no task of their own.
    tasks->hasActiveTasks = [](int32_t did, const std::optional<Identity>&, bool) {
        return did == 201;
    };
    int next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto print = BuildingPrint(60);
        print->Invariable().SetItem("did", c.did);
        ListPtr residents = List::Create(ListKind::Int32);
        residents->Add(201);
        print->Invariable().SetItem("residents", residents);
        Simulated& building = Add(print, "r" + std::to_string(++next));
        const BuildingEditControls::Rule rule =
            BuildingEditControls::StashAndSell(*world_, building, c.annex);
        EXPECT_EQ(rule.stashEnabled, c.stashEnabled);
        EXPECT_FALSE(rule.sellEnabled);
        EXPECT_EQ(rule.sellError.value_or(""), c.sellError);
    }
}

}  // namespace
}  // namespace town::test
