// The clearing and land-expansion modes over the demo town: its Rock (did 301: 5 coins, 60 s)
// and the slot for sale at the right edge (slot 2, 500 coins: a Rock, the Weeds and landmark
// 401 on it).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "session/Session.h"
#include "session/modes/Clearing.h"
#include "session/modes/Expanding.h"
#include "session/modes/NewExpansion.h"
#include "support/RecordingSounds.h"
#include "support/ServiceDouble.h"
#include "support/TownScript.h"
#include "world/behaviours/SimulatedDebris.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSlot.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ClearableDecorator.h"
#include "world/simulation/entities/PurchasableDecorator.h"

namespace town::test {
namespace {

constexpr int32_t kRock = 301;
constexpr int32_t kSlot = 2;

class LandModesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        script_ = TownScript::StartedGame();
        PutDouble<RecordingSounds>(TheGame().services.sounds,
                                   [this](const std::string& id, float) { played_.push_back(id); });
    }

    Game& TheGame() { return script_->TheGame(); }
    Session& session() { return script_->Town().TheSession(); }
    Simulation& World() { return *TheGame().simulation; }
    Terrain& Land() { return *TheGame().terrain; }
    TerrainSlotPtr Slot() { return Land().ExpansionSlots().at(kSlot); }
    // A bought Rock on the town's own land.
    Simulated& Rock() {
        const Identity id("rock");
        EntityPtr entity = TheGame().entities->Create(EntityType::DEBRIS, kRock, &id, true);
        entity->GetDecorator<PurchasableDecorator>()->SetPurchased(true);
        return *Simulated::Debris::Load(entity, World(), 100, 100, MVUtils::EpochTime());
    }
    int32_t Coins() { return TheGame().resourceManager->Query(ResourceManager::SOFT_CURRENCY); }
    void SetCoins(int32_t coins) {
        TheGame().resourceManager->Add(ResourceManager::SOFT_CURRENCY, coins - Coins(), TheGame());
    }
    int Recorded(const std::string& type) {
        int count = 0;
        for (const std::string& seen : script_->Town().Observer().types) count += seen == type;
        return count;
    }
    // The changes asked for since the last ForgetQueued.
    std::vector<std::string> Queued() {
        std::vector<std::string> names;
        const auto queued = session().QueuedStateChanges();
        for (size_t i = forgotten_; i < queued.size(); ++i)
            names.push_back(queued[i].state + (queued[i].changeContext ? " (new)" : " (same)"));
        return names;
    }
    // Runs the action the insufficient-resources dialog would run for that button.
    void Answer(const char* button) {
        const Value posted = session().CheckAsyncRequest(button);
        auto action = posted.AsObject<std::function<void()>>();
        ASSERT_TRUE(action && *action) << button;
        (*action)();
    }
    std::string Posted(const char* key) {
        const Value value = session().PeekAsyncRequest(key);
        return value.IsNull() ? "" : value.AsString();
    }
    void ForgetQueued() { forgotten_ = session().QueuedStateChanges().size(); }

    std::unique_ptr<TownScript> script_;
    std::vector<std::string> played_;
    size_t forgotten_ = 0;
};

TEST_F(LandModesTest, ClearingPaysOnceSendsClearAndRecordsTheCompletionTime) {
    Simulated* rock = &Rock();
    SetCoins(12);
    TheGame().selected = rock;
    const size_t queuedBefore = World().Router().QueuedCount();
    const int recordedBefore = Recorded("DebrisStartAction");
    Session::Clearing mode;
    mode.OnEnter(session());

    EXPECT_EQ(Coins(), 7);
    EXPECT_EQ(World().Router().QueuedCount(), queuedBefore + 1);
    EXPECT_EQ(Recorded("DebrisStartAction"), recordedBefore + 1);
    World().Simulate(session());
    EXPECT_EQ(rock->GetEntity<ClearableDecorator>()->ClearCompleteTime().value_or(0),
              MVUtils::EpochTime() + 60);
    EXPECT_EQ(Queued(), std::vector<std::string>{"Playing (same)"});
}

TEST_F(LandModesTest, ClearingShortOfMoneyRetriesThroughTheInsufficientDialog) {
    Simulated* rock = &Rock();
    SetCoins(3);
    TheGame().selected = rock;
    Session::Clearing mode;
    mode.OnEnter(session());
    EXPECT_EQ(Coins(), 3);
    EXPECT_EQ(played_, std::vector<std::string>{"Error"});
    EXPECT_EQ(Posted("insufficient_itemname"), "clear debris_301");
    EXPECT_EQ(Queued(), std::vector<std::string>{"InsufficientDialog (new)"});

    // Still short: the dialog opens again.
    ForgetQueued();
    Answer("insufficient_accept");
    EXPECT_EQ(Coins(), 3);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"InsufficientDialog (new)", "Playing (new)"}));

    ForgetQueued();
    SetCoins(5);
    Answer("insufficient_accept");
    EXPECT_EQ(Coins(), 0);
    World().Simulate(session());
    EXPECT_TRUE(rock->GetEntity<ClearableDecorator>()->ClearCompleteTime().has_value());
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Playing (same)", "Playing (new)"}));
}

TEST_F(LandModesTest, ClearingIgnoresTouchesAndNeedsASelection) {
    SetCoins(12);
    TheGame().selected = nullptr;
    Session::Clearing mode;
    mode.OnEnter(session());
    EXPECT_EQ(Coins(), 12);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(LandModesTest, ADoubleOkBuysTheSlotOnceAndSpendsOnce) {
    SetCoins(2000);
    Land().HighlightSelection(Slot());
    const size_t queuedBefore = World().Router().QueuedCount();
    Session::NewExpansion mode;
    mode.OnEnter(session());
    EXPECT_EQ(played_, std::vector<std::string>{"Dialog_Expansion"});
    mode.PurchaseExpansion(session());
    mode.PurchaseExpansion(session());

    EXPECT_EQ(Coins(), 1500);
    EXPECT_EQ(Recorded("NewExpansionAction"), 1);
    // PURCHASE to the landmark and the two debris, once each.
    EXPECT_EQ(World().Router().QueuedCount(), queuedBefore + 3);
    // The slot's land, sector column 2 (tile columns 12 to 17), is bought.
    EXPECT_TRUE(Land().CheckIsPurchasedArea(0, 13));
    EXPECT_TRUE(Slot()->inUse.load());
    EXPECT_EQ(played_, (std::vector<std::string>{"Dialog_Expansion", "PurchaseExpansion"}));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Playing (new)", "Playing (new)"}));
}

TEST_F(LandModesTest, AnExpansionShortOfMoneyRetriesTheSameSlot) {
    SetCoins(100);
    Land().HighlightSelection(Slot());
    Session::NewExpansion mode;
    mode.OnEnter(session());
    mode.PurchaseExpansion(session());
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Posted("insufficient_itemname"), "Expansion 2");
    EXPECT_EQ(Queued(), std::vector<std::string>{"InsufficientDialog (new)"});
    // The slot is free again for the retry, which buys it.
    ForgetQueued();
    SetCoins(500);
    Answer("insufficient_accept");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Recorded("NewExpansionAction"), 1);
    EXPECT_EQ(Queued(), std::vector<std::string>{"Playing (new)"});
}

TEST_F(LandModesTest, DecliningAnExpansionDropsTheSelectionAndFreesTheSlot) {
    SetCoins(100);
    Land().HighlightSelection(Slot());
    Session::NewExpansion mode;
    mode.OnEnter(session());
    mode.PurchaseExpansion(session());
    ForgetQueued();
    Answer("insufficient_cancel");
    EXPECT_EQ(Land().SelectedSlot(), nullptr);
    EXPECT_FALSE(Slot()->inUse.load());
    EXPECT_EQ(Queued(), std::vector<std::string>{"Playing (new)"});
}

TEST_F(LandModesTest, ExpandingBuysWithThePurchaseSoundAndDecliningComesBack) {
    SetCoins(100);
    Session::Expanding mode;
    mode.OnEnter(session());
    Land().HighlightSelection(Slot());
    mode.ShowDialog(session());
    mode.PurchaseExpansion(session());
    ForgetQueued();
    Answer("insufficient_cancel");
    EXPECT_EQ(Land().SelectedSlot(), nullptr);
    EXPECT_EQ(Queued(), std::vector<std::string>{"Expanding (new)"});

    ForgetQueued();
    played_.clear();
    SetCoins(500);
    Land().HighlightSelection(Slot());
    mode.PurchaseExpansion(session());
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(played_, (std::vector<std::string>{"PurchaseExpansion", "Purchase"}));
    EXPECT_EQ(Queued(), std::vector<std::string>{"Playing (new)"});
    mode.OnLeave(session());
}

}  // namespace
}  // namespace town::test
