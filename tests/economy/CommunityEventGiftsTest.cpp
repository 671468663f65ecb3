// Granting a claimed community-event gift in the demo town (event 5001 with recipe 1001 and
// building 40): the replies that grant nothing, a recipe, a building with and without lands to
// clear, and a bought gift that makes up the missing event value or charges nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/core/Cirrant.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "content/ResourceManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/events/CommunityEventManager.h"
#include "economy/events/CommunityEventReward.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gui/screens/DialogPackageManager.h"
#include "support/AnalyticsRecord.h"
#include "support/TestTown.h"

namespace town::test {
namespace {

// Raises the backend's AquireGiftFinished event by hand and checks what the running town grants
// for it. Reply packs the gift's ids and price into the context and the acquired flag into the
// data, and the effects are read from the game's inventory, resources, recipes and dialog queue
// right after the call. SetUp starts the town and gives the backend its own copy of event 5001,
// which TearDown takes out again. The dialog and currency checks compare with figures taken just
// before the reply, so they do not depend on what the town starts with.
constexpr int32_t kApple = 102;

class CommunityEventGiftsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        town_.PlayTown();
        // The backend holds the event: gift 40 needs 30 apples.
        const std::string json =
            R"({"value":0,"communityValue":0,"communityGifts":[)"
            R"({"giftDid":40,"valueNeeded":30,"unlocked":true,"acquired":false}],)"
            R"("individualGifts":[{"giftDid":1001,"valueNeeded":5,"unlocked":true,)"
            R"("acquired":false}]})";
        // The decoder's result is cast down to a dictionary; the cast gives null if the text did
        // not decode to one.
        Cirrant::CommunityEventManager()->AddEvent(
            "5001", std::dynamic_pointer_cast<CirrantDictionary>(
                        CirrantJSON::jsonDecode(std::optional<std::string_view>(json), nullptr)));
    }
    // The backend manager is reached through a static accessor, not owned by the fixture, so the
    // event has to be removed by hand.
    void TearDown() override { Cirrant::CommunityEventManager()->RemoveEvent("5001"); }

    Game& TheGame() { return *town_.TheGame(); }
    int32_t Amount(int32_t did) { return TheGame().resourceManager->Query(did); }
    // The acquire-gift reply for the gift, as the bridge's context carries it.
    static void Reply(bool success, int32_t gift, bool alreadyAcquired,
                      std::optional<int32_t> purchaseCost) {
        auto context = std::make_shared<CirrantContext>("CommunityEvents");
        context->setValue(std::make_shared<CirrantValue>(5001), "eventDid");
        context->setValue(std::make_shared<CirrantValue>(gift), "giftDid");
        // Only a missing cost means "not bought"; an explicit 0 would still be sent as purchased.
        context->setValue(std::make_shared<CirrantValue>(purchaseCost.has_value()), "purchased");
        context->setValue(std::make_shared<CirrantValue>(purchaseCost.value_or(0)), "purchaseCost");
        auto data = std::make_shared<CirrantDictionary>();
        data->setValue(std::make_shared<CirrantValue>(alreadyAcquired), "alreadyAcquired");
        // The listeners have run by the time Invoke returns, so the tests can check the effect on
        // the next line.
        CirrantCommunityEventManager::AquireGiftFinished.Invoke(success, nullptr, data, context);
    }

    TestTown town_{0.1, 1577836800, 1, nullptr, {}, {}, true};
};

TEST_F(CommunityEventGiftsTest, AFailedOrRepeatedReplyGrantsNothing) {
    const size_t dialogs = TheGame().dialogPackageManager->GetNumQueuedDialogInputs();
    // Each of the three replies breaks one condition: the first failed, the second is for a gift
    // already acquired, and the third names 7777, which is in neither gift list of SetUp.
    Reply(false, 1001, false, std::nullopt);
    Reply(true, 1001, true, std::nullopt);
    Reply(true, 7777, false, std::nullopt);
    EXPECT_EQ(TheGame().dialogPackageManager->GetNumQueuedDialogInputs(), dialogs);
}

TEST_F(CommunityEventGiftsTest, ARecipeGiftComesWithAFoundItemDialog) {
    const size_t dialogs = TheGame().dialogPackageManager->GetNumQueuedDialogInputs();
    int needed = 0;
    TheGame().communityEventManager->DialogNeededCallback = [&needed] { ++needed; };
    // Made before the reply so that it catches the event the grant sends.
    AnalyticsRecord record(false);
    Reply(true, 1001, false, std::nullopt);
    int reported = 0;
    for (const std::string& sent : record.StatData())
        if (sent.starts_with("received_event_item")) {
            ++reported;
            EXPECT_NE(sent.find("1001"), std::string::npos) << sent;
        }
    // Exactly one report is expected, so a grant that ran twice would show up here.
    EXPECT_EQ(reported, 1);
    // The demo's bread recipe is known from the start; the grant keeps it so.
    EXPECT_TRUE(TheGame().craftManager->IsRecipeUnlocked(1001));
    EXPECT_EQ(TheGame().dialogPackageManager->GetNumQueuedDialogInputs(), dialogs + 1);
    EXPECT_EQ(needed, 1);
}

TEST_F(CommunityEventGiftsTest, ABuildingGiftWithoutLandsGoesToTheInventory) {
    const std::shared_ptr<CommunityEvent> event = TheGame().communityEventManager->GetEvent("5001");
    ASSERT_NE(event, nullptr);
    // This is the game's own event, not the backend's copy from SetUp. With no lands left to
    // clear, the building has to go to the inventory.
    event->GetReward(40)->m_pLandIDs.clear();
    // If the building were there already, finding it after the reply would prove nothing.
    ASSERT_FALSE(TheGame().inventory->HasItem(40));
    Reply(true, 40, false, std::nullopt);
    EXPECT_TRUE(TheGame().inventory->HasItem(40));
}

TEST_F(CommunityEventGiftsTest, ABoughtGiftMakesUpTheMissingValueAndChargesOnlyThen) {
    struct Case {
        const char* name;
        int32_t apples;  // the player's event value before
        // The gift needs 30 apples. With 10, the missing 20 are added and the price of 4 is
        // charged; with 30, nothing is missing, so nothing is added or charged although the reply
        // names the same price.
        int32_t addedApples, charged;
    };
    const Case cases[] = {
        {"value missing", 10, 20, 4},
        {"value reached", 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Add takes a difference, so this brings the amount to exactly c.apples. In the second
        // case the 30 apples left by the first make the difference 0.
        TheGame().resourceManager->Add(kApple, c.apples - Amount(kApple), TheGame());
        TheGame().resourceManager->Add(ResourceManager::HARD_CURRENCY, 10, TheGame());
        // Read after the top-up of 10, which covers the price of 4, so that only the charge can
        // change it.
        const int32_t gems = Amount(ResourceManager::HARD_CURRENCY);
        TheGame().communityEventManager->GetEvent("5001")->GetReward(40)->m_pLandIDs.clear();
        Reply(true, 40, false, 4);
        EXPECT_EQ(Amount(kApple), c.apples + c.addedApples);
        EXPECT_EQ(Amount(ResourceManager::HARD_CURRENCY), gems - c.charged);
    }
}

}  // namespace
}  // namespace town::test
