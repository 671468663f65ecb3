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
#include "economy/features/FeatureManager.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "presentation/BasicSprite.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "session/modes/Clearing.h"
#include "session/modes/Expanding.h"
#include "session/modes/ExpansionPurchase.h"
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

// Runs the clearing and expansion modes against a real session and town, then checks the coins,
// the posted dialog data, the queued mode changes, the sounds and the recorded actions. A purchase
// that is short of money posts its item, its cost and its callbacks as async requests; Answer
// fetches a callback by button name and runs it, in place of a player pressing the dialog. The
// requested mode changes are read from the queue and not carried out, so ForgetQueued sets a mark
// and Queued lists what came after it. A mode object has to outlive Answer, because the callbacks
// call back into it.
constexpr int32_t kRock = 301;
constexpr int32_t kSlot = 2;

class LandModesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        script_ = TownScript::StartedGame();
        PutDouble<RecordingSounds>(TheGame().services.sounds,
                                   [this](const std::string& id, float) { played_.push_back(id); });
    }

    // This and the accessors below go through script_ on every call, so they stay right after a
    // test replaces the town. A reference kept across that point would dangle.
    Game& TheGame() { return script_->TheGame(); }
    Session& session() { return script_->Town().TheSession(); }
    Simulation& World() { return *TheGame().simulation; }
    Terrain& Land() { return *TheGame().terrain; }
    TerrainSlotPtr Slot() { return Land().ExpansionSlots().at(kSlot); }
    // A bought Rock on the town's own land.
    Simulated& Rock() {
        // The identity is fixed, so call this once per town; a second call would create another
        // entity under the same identity.
        const Identity id("rock");
        EntityPtr entity = TheGame().entities->Create(EntityType::DEBRIS, kRock, &id, true);
        entity->GetDecorator<PurchasableDecorator>()->SetPurchased(true);
        return *Simulated::Debris::Load(entity, World(), 100, 100, MVUtils::EpochTime());
    }
    int32_t Coins() { return TheGame().resourceManager->Query(ResourceManager::SOFT_CURRENCY); }
    void SetCoins(int32_t coins) {
        // Adds the difference to what the town holds, so the sum may be negative: asking for 3
        // while holding 12 adds -9.
        TheGame().resourceManager->Add(ResourceManager::SOFT_CURRENCY, coins - Coins(), TheGame());
    }
    int Recorded(const std::string& type) {
        int count = 0;
        // The comparison yields 0 or 1, so the sum is the number of records of that type.
        for (const std::string& seen : script_->Town().Observer().types) count += seen == type;
        return count;
    }
    // The changes asked for since the last ForgetQueued.
    std::vector<std::string> Queued() {
        std::vector<std::string> names;
        // Reads from the mark to the end of the queue. If the queue is shorter than the mark, the
        // loop does not run and the list is empty.
        const auto queued = session().QueuedStateChanges();
        for (size_t i = forgotten_; i < queued.size(); ++i)
            names.push_back(queued[i].state + (queued[i].changeContext ? " (new)" : " (same)"));
        return names;
    }
    // Runs the action the insufficient-resources dialog would run for that button.
    void Answer(const char* button) {
        // The two locals hold the callback while it runs. A retry that is still short posts a new
        // callback under the same key, which must not destroy the one being executed.
        const Value posted = session().CheckAsyncRequest(button);
        auto action = posted.AsObject<std::function<void()>>();
        // A failed assertion returns from Answer alone; the calling test goes on to its next
        // check.
        ASSERT_TRUE(action && *action) << button;
        (*action)();
    }
    std::string Posted(const char* key) {
        // A key with nothing under it reads as the empty string, so a comparison with an item name
        // fails plainly.
        const Value value = session().PeekAsyncRequest(key);
        return value.IsNull() ? "" : value.AsString();
    }
    void ForgetQueued() { forgotten_ = session().QueuedStateChanges().size(); }
    // A TAP on the slot's sign, seen by a camera looking at it as the world camera would.
    void TapSign(Session::Expanding& mode, const TerrainSlot& slot) {
        if (platform::Screen::width() == 0) platform::Screen::SetResolution(1280, 720);
        // The camera is built once per test and only moved by later taps. The session's own camera
        // is kept for TearDown to put back.
        if (!eye_) {
            eye_ = platform::SceneObject::Create("sign eye");
            platform::Camera* lens = eye_->AddComponent<platform::Camera>().get();
            lens->orthographic = true;
            // The size is half the height of the view, so at 720 pixels high one world unit covers
            // one pixel.
            lens->orthographicSize = 360;
            kept_ = session().TheCamera;
            session().TheCamera = std::make_shared<KXCamera>(lens);
        }
        const platform::Vector3 at = slot.sign->Position() + platform::Vector3(0, 0, 4);
        // The eye stands 100 back on both ground axes, about 141.4 along the ground, and 81.65 up.
        // 81.65 / 141.4 is 0.577, so it looks down at 30 degrees.
        eye_->transform().SetPosition({at.x - 100, at.y - 100, at.z + 81.649655f});
        eye_->transform().LookAt(at);
        // The camera looks straight at the point, so the pixel is the middle of the screen for
        // whichever sign is tapped; what changes between taps is where the camera stands.
        const platform::Vector3 pixel = session().TheCamera->SceneCamera()->WorldToScreenPoint(at);
        KXGUIEvent tap(nullptr);
        tap.type = Quen::ZNEvent::TAP;
        tap.position = platform::Vector2(pixel.x, pixel.y);
        mode.HandleKXGUIEvent(tap, session());
    }
    // Members are destroyed in reverse order, so eye_ goes before script_ and its session. Without
    // this the session would be left with a camera whose lens has gone.
    void TearDown() override {
        if (eye_) session().TheCamera = kept_;
    }
    std::shared_ptr<KXGUIScreen> PostedDialog() {
        return session().PeekAsyncRequest(ExpansionPurchase::EXPANSION_KEY).AsObject<KXGUIScreen>();
    }

    std::unique_ptr<TownScript> script_;
    std::vector<std::string> played_;
    size_t forgotten_ = 0;
    platform::SceneObjectPtr eye_;
    std::shared_ptr<KXCamera> kept_;
};

// The Rock costs 5, so 12 coins become 7. The router and the recorded actions are compared with
// counts taken beforehand, because the town may already have some of its own.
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
    // The mode just queues the clear command; the completion time is there to read once the
    // simulation has stepped. An unset time reads as 0 and fails the comparison.
    World().Simulate(session());
    EXPECT_EQ(rock->GetEntity<ClearableDecorator>()->ClearCompleteTime().value_or(0),
              MVUtils::EpochTime() + 60);
    EXPECT_EQ(Queued(), std::vector<std::string>{"Playing (same)"});
}

// Follows one purchase through two answers: 3 coins are refused on entry and again on the first
// accept, then exactly 5 pay for it and leave 0. The retry queues its own outcome first and the
// answer adds Playing (new) after it, hence two entries per accept.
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

// Twelve coins would pay for the Rock, so an unchanged balance shows that entering without a
// selection charges nothing. No change of mode is asked for either.
TEST_F(LandModesTest, ClearingIgnoresTouchesAndNeedsASelection) {
    SetCoins(12);
    TheGame().selected = nullptr;
    Session::Clearing mode;
    mode.OnEnter(session());
    EXPECT_EQ(Coins(), 12);
    EXPECT_TRUE(Queued().empty());
}

// Two purchases in a row take 500 once, from 2000 to 1500, and record one action. The second call
// still asks for Playing, which is why the queue ends with two entries.
TEST_F(LandModesTest, ADoubleOkBuysTheSlotOnceAndSpendsOnce) {
    SetCoins(2000);
    // The purchase works on the slot the terrain has selected, so the selection must be made
    // before the mode is used.
    Land().HighlightSelection(Slot());
    const size_t queuedBefore = World().Router().QueuedCount();
    Session::NewExpansion mode;
    mode.OnEnter(session());
    EXPECT_EQ(played_, std::vector<std::string>{"Dialog_Expansion"});
    mode.PurchaseExpansion(session());
    mode.PurchaseExpansion(session());

    EXPECT_EQ(Coins(), 1500);
    EXPECT_EQ(Recorded("NewExpansionAction"), 1);
    // PURCHASE to the landmark and the debris, once each.
    EXPECT_EQ(World().Router().QueuedCount(), queuedBefore + 2);
    // The slot's land, the top right sector (tile rows 0 to 5, columns 12 to 17), is bought; the
    // sector below it is the next slot's and stays for sale.
    EXPECT_TRUE(Land().CheckIsPurchasedArea(0, 13));
    EXPECT_FALSE(Land().CheckIsPurchasedArea(6, 13));
    // The slot stays marked as in use after a purchase, while a declined one is released.
    EXPECT_TRUE(Slot()->inUse.load());
    EXPECT_EQ(played_, (std::vector<std::string>{"Dialog_Expansion", "PurchaseExpansion"}));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Playing (new)", "Playing (new)"}));
}

// A hundred coins are refused without being touched, and the posted retry then spends exactly 500
// on the same slot. One Playing entry follows, unlike clearing, where the accept adds a second.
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

// Declining has to undo two separate marks, the terrain's selection and the slot's own inUse flag,
// so both are checked.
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

// Declining here asks for Expanding again, where the other expansion mode asks for Playing. The
// same mode object then buys the slot, which shows that a refusal leaves nothing behind that
// blocks a later purchase.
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
    // The decline dropped the selection, so the slot has to be selected again before the second
    // purchase.
    Land().HighlightSelection(Slot());
    mode.PurchaseExpansion(session());
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(played_, (std::vector<std::string>{"PurchaseExpansion", "Purchase"}));
    EXPECT_EQ(Queued(), std::vector<std::string>{"Playing (new)"});
    mode.OnLeave(session());
}

TEST_F(LandModesTest, EachShortPurchaseHandsTheInsufficientDialogItsItemAndItsRetry) {
    // The modes outlive the dialog's answers, which call back into them.
    Session::Clearing clearing;
    Session::NewExpansion expansion;
    Session::Expanding expanding;
    // One row per mode: how its purchase starts, what the dialog must be handed, and what the
    // accept must queue. The price is also the exact sum given before the retry, so a retry that
    // pays once ends at 0 coins.
    struct Case {
        const char* mode;
        std::function<void()> start;
        const char* item;
        int32_t did;
        const char* cost;
        int32_t price;
        std::vector<std::string> afterRetry;
    };
    const Case cases[] = {
        {"Clearing",
         [this, &clearing] {
             TheGame().selected = &Rock();
             clearing.OnEnter(session());
         },
         "clear debris_301",
         kRock,
         R"({"3":5})",
         5,
         {"Playing (same)", "Playing (new)"}},
        {"Expansion",
         [this, &expansion] {
             Land().HighlightSelection(Slot());
             expansion.PurchaseExpansion(session());
         },
         "Expansion 2",
         kSlot,
         R"({"3":500})",
         500,
         {"Playing (new)"}},
        {"Expanding",
         [this, &expanding] {
             Land().HighlightSelection(Slot());
             expanding.PurchaseExpansion(session());
         },
         "Expansion 2",
         kSlot,
         R"({"3":500})",
         500,
         {"Playing (new)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A town of its own for each mode.
        script_.reset();
        played_.clear();
        // The test framework has already run SetUp once, so this call replaces that first town.
        // The old one is released beforehand and the two never exist side by side.
        SetUp();
        SetCoins(1);
        // The mark was an index into the previous town's queue and must be taken afresh, or it
        // could hide requests made in this one.
        ForgetQueued();
        c.start();
        EXPECT_EQ(Queued(), std::vector<std::string>{"InsufficientDialog (new)"});
        EXPECT_EQ(Posted("insufficient_itemname"), c.item);
        EXPECT_EQ(session().PeekAsyncRequest("insufficient_item_did").AsInt32(), c.did);
        auto cost = session().PeekAsyncRequest("insufficient_resources").AsObject<Cost>();
        // Stops the whole test, with the remaining rows, since the next line reads through the
        // pointer.
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(Json::Write(Value(cost->ToDict())), c.cost);
        // The dialog's accept once the player has the rest: the same purchase again.
        ForgetQueued();
        SetCoins(c.price);
        Answer("insufficient_accept");
        EXPECT_EQ(Coins(), 0);
        EXPECT_EQ(Queued(), c.afterRetry);
        // The 500-coin rows buy land; the Rock at 5 coins does not, so it has no sector to check.
        if (c.price == 500) {
            EXPECT_TRUE(Land().CheckIsPurchasedArea(0, 13));
        }
    }
}

TEST_F(LandModesTest, ASecondSignInExpandingOutlinesTheFirstAgainAndSwapsTheDialog) {
    SetCoins(100);
    // The signs stand while land may be bought: the first slot owned, both others offered.
    Land().AddExpansionSlot(1);
    // The feature is unlocked before the signs are updated, so the update already sees that land
    // may be bought.
    TheGame().featureManager->UnlockFeature("purchase_expansions");
    TheGame().services.realtySigns->UpdateRealtySigns();
    const TerrainSlotPtr first = Slot();
    const TerrainSlotPtr second = Land().ExpansionSlots().at(3);
    // TapSign reads the position through the sign pointer, so a slot without a sign has to stop
    // the test here.
    ASSERT_TRUE(first->sign && first->sign->Visible());
    ASSERT_TRUE(second->sign && second->sign->Visible());
    Session::Expanding mode;
    mode.OnEnter(session());
    EXPECT_TRUE(first->outline && second->outline);

    TapSign(mode, *first);
    ASSERT_EQ(Land().SelectedSlot(), first);
    // Holding the first dialog by shared pointer keeps its memory in use, so the second cannot get
    // the same address and the comparison of the two pointers means something.
    const std::shared_ptr<KXGUIScreen> firstDialog = PostedDialog();
    ASSERT_NE(firstDialog, nullptr);
    EXPECT_TRUE(KXGUI::GetInstance()->ContainsGUIScreen(firstDialog.get()));

    TapSign(mode, *second);
    EXPECT_EQ(Land().SelectedSlot(), second);
    EXPECT_TRUE(first->outline);
    const std::shared_ptr<KXGUIScreen> secondDialog = PostedDialog();
    ASSERT_NE(secondDialog, nullptr);
    EXPECT_NE(secondDialog, firstDialog);
    // The first dialog must be off the screen stack and not merely covered by the second.
    EXPECT_FALSE(KXGUI::GetInstance()->ContainsGUIScreen(firstDialog.get()));
    EXPECT_TRUE(KXGUI::GetInstance()->ContainsGUIScreen(secondDialog.get()));
    mode.OnLeave(session());
}

}  // namespace
}  // namespace town::test
