// The purchase record "va" replayed on a live game and confirmed into the saved game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "economy/vending/VendingAction.h"
#include "economy/vending/VendingManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/actions/RecordFields.h"
#include "gamestate/actions/RestockVendorAction.h"
#include "support/LogCapture.h"
#include "support/TownScript.h"
#include "world/simulation/Trigger.h"

namespace town {
namespace {

using Action = PersistedActionBuffer::PersistedAction;
using platform::LogLevel;

// Replays a vending purchase on a live game with Apply and books it into the saved state with
// Confirm, checking each side by its own numbers. The fixture gives both sides the same two
// offers: it loads them into the live manager, then confirms a restock record built from the
// manager's tables, so the loading has to come first. Purchase builds the action under test and
// Reread passes it through its written form. Another test reads the shipped vendor definitions
// instead of these offers.
DictPtr Parse(const std::string& json) { return Json::Parse(json).AsDictionary(); }

// The fixture's game (coins 500) whose bakery has two offers, live and saved: 3 loaves in
// general slot 0 at 20 coins, and a special crate of apples sold out.
class VendingActionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        script =
            std::make_unique<test::TownScript>(Parse(R"({"player":"p","files":{"game.json":)"
                                                     R"("tests/economy/fixtures/craft_game.json"},)"
                                                     R"("steps":[{"at":0,"do":"game"}]})"));
        script->Run();
        // General and special offers sit in separate tables keyed by slot number as text, so both
        // can use slot 0.
        game().vendingManager->LoadVendorInstances(
            bakery,
            Parse(R"({"0":{"slot_id":0,"stock_id":501,"remaining":3,"cost":{"3":20},)"
                  R"("special":false}})"),
            Parse(R"({"0":{"slot_id":0,"stock_id":504,"remaining":0,"cost":{"2":2},)"
                  R"("special":true}})"));
        // Puts the loaded offers into the saved state; without an entry for the bakery there,
        // Confirm on a purchase would raise, as the last test shows for the stall.
        RestockVendorAction::Create(bakery, 10, 20,
                                    game().vendingManager->GetVendingInstances(bakery),
                                    game().vendingManager->GetSpecialInstances(bakery))
            ->Confirm(game().gameState);
    }
    Game& game() { return script->TheGame(); }
    DictPtr SavedOffer(const char* table) {
        DictPtr entry = RecordFields::SavedEntry(game().gameState, "vending", bakery);
        return MVUtils::LoadDict(MVUtils::LoadDict(entry, table), "0");
    }
    std::string SavedResources() {
        return Json::Write(game().gameState->Get("farm").AsDictionary()->Get("resources"));
    }
    // The record read back from its saved line, as a replay reads it.
    static std::shared_ptr<VendingAction> Reread(const VendingAction& action) {
        // The cast gives null when the record is read back as another kind of action, so the
        // caller asserts on the result before using it.
        return std::dynamic_pointer_cast<VendingAction>(
            Action::FromDict(Parse(Json::Write(Value(action.ToDict())))));
    }
    // Sells one unit of resource 101 from slot 0 at the price of the offer that special selects: 2
    // of resource 2, or 20 of resource 3. The envelope supplies the ts and tag of the written
    // record.
    static std::shared_ptr<VendingAction> Purchase(bool special) {
        auto action = std::make_shared<VendingAction>(
            Identity("bakery"), 0, Reward::FromDict(Parse(R"({"resources":{"101":1}})")),
            Cost::FromDict(Parse(special ? R"({"2":2})" : R"({"3":20})")), special);
        action->AddEnvelope(1577836900, std::string("t1"));
        return action;
    }

    const Identity bakery{"bakery"};
    std::unique_ptr<test::TownScript> script;
};

TEST_F(VendingActionTest, ReplayAndConfirmTakeOneUnit) {
    auto read = Reread(*Purchase(false));
    ASSERT_NE(read, nullptr);
    // Pins the fields and their order; the reward's text comes from an identical purchase, so its
    // own format is not fixed here.
    EXPECT_EQ(Json::Write(Value(read->ToDict())),
              R"({"ts":1577836900,"type":"va","target":"bakery","tag":"t1","slot_id":0,)"
              R"("reward":)" +
                  Json::Write(Value(Purchase(false)->GetReward()->ToDict())) +
                  R"(,"cost":{"3":20},"special":false})");
    TriggerPtr trigger = read->CreateTriggerOfType(read->TriggerTypeName());
    EXPECT_EQ(trigger->Type(), "VendingAction");
    EXPECT_TRUE(trigger->Data()->ContainsKey("simulated_guid"));
    EXPECT_EQ(Json::Write(trigger->Data()->Get("resource_amounts")), R"({"101":1})");

    const int32_t bread = game().resourceManager->Query(101);
    read->Apply(game(), 1577836900);
    EXPECT_EQ(game().vendingManager->GetVendingInstance(bakery, 0)->remaining, 2);
    EXPECT_EQ(game().resourceManager->Query(101), bread + 1);
    EXPECT_EQ(game().resourceManager->Query(3), 500 - 20);

    // The saved offer began at 3, so finding 2 afterwards means that Apply and Confirm together
    // took one unit from it, not two.
    read->Confirm(game().gameState);
    EXPECT_EQ(MVUtils::LoadInt(SavedOffer("general_instances"), "remaining"), 2);
    const std::string resources = SavedResources();
    // The saved entry keeps totals, not a balance: 500 earned less 20 spent matches the 480
    // queried from the live game.
    EXPECT_NE(resources.find(R"("did":3,"name":"Coins","amount_earned":500,"amount_spent":20)"),
              std::string::npos)
        << resources;
    EXPECT_NE(resources.find(R"("did":101)"), std::string::npos) << resources;
}

TEST_F(VendingActionTest, SoldOutOfferChangesNothing) {
    test::LogCapture log;
    auto purchase = Purchase(true);
    // Both snapshots precede Apply, so the comparisons at the end cover Apply as well as Confirm.
    const std::string resources = SavedResources();
    const std::string offer = MVUtils::DebugDictToString(SavedOffer("special_instances"));
    purchase->Apply(game(), 1577836900);
    EXPECT_EQ(game().vendingManager->GetSpecialInstance(bakery)->remaining, 0);
    EXPECT_EQ(game().resourceManager->Query(2), 20);

    purchase->Confirm(game().gameState);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Trying to confirm selling an item which is out of stock: " + offer));
    EXPECT_EQ(MVUtils::DebugDictToString(SavedOffer("special_instances")), offer);
    EXPECT_EQ(SavedResources(), resources);
}

TEST_F(VendingActionTest, TheShippedVendorsSellTheirGoods) {
    const VendingManager& vending = *game().vendingManager;
    EXPECT_EQ(vending.VendorDefinitionCount(), 2u);
    EXPECT_EQ(vending.StockCount(), 10u);
    // This local is a definition and hides the fixture's bakery, which is an Identity.
    const VendorDefinition& bakery = *vending.GetVendorDefinition(1);
    EXPECT_EQ(bakery.generalStock, (std::vector<int32_t>{501, 502, 503, 505, 506, 507, 508, 509}));
    EXPECT_EQ(bakery.specialStock, (std::vector<int32_t>{504}));
    EXPECT_EQ(bakery.backgroundColor, (std::vector<int32_t>{250, 220, 160}));
    // The stall has no colour of its own and no special offer; its one good sells for coins.
    const VendorDefinition& stall = *vending.GetVendorDefinition(2);
    EXPECT_EQ(stall.generalStock, (std::vector<int32_t>{510}));
    EXPECT_TRUE(stall.specialStock.empty());
    EXPECT_TRUE(stall.backgroundColor.empty());
    for (int32_t did : {501, 502, 503, 504, 505, 506, 507, 508, 509, 510})
        EXPECT_GT(vending.GetStock(did)->Costs()->Count(), 0u);
}

TEST_F(VendingActionTest, AMissingOfferOrEntryRaises) {
    // The first purchase names a vendor with no offers, the second a known vendor but an unused
    // slot. Reward and cost can be null because the lookup raises before they are needed.
    VendingAction elsewhere(Identity("stall"), 0, nullptr, nullptr, false);
    VendingAction emptySlot(bakery, 5, nullptr, nullptr, false);
    EXPECT_THROW(elsewhere.Apply(game(), 0), KeyNotFoundException);
    EXPECT_THROW(emptySlot.Apply(game(), 0), KeyNotFoundException);
    EXPECT_THROW(elsewhere.Confirm(game().gameState), KeyNotFoundException);
    EXPECT_THROW(emptySlot.Confirm(game().gameState), KeyNotFoundException);
}

}  // namespace
}  // namespace town
