// The HUD's goods column over the demo town: opening its tabs, the scroll threshold and limits,
// pulling a good with and without stock, the deductions of goods on their way, and closing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/vending/VendingManager.h"
#include "economy/vending/VendorDefinition.h"
#include "gamestate/Player.h"
#include "gui/screens/KXGUIInventoryHudWidget.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/ZNEvent.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "platform/engine/Color.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "services/sync/KXSettings.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"
#include "support/TestTown.h"
#include "world/behaviours/GoodReturnRequest.h"

namespace town::test {
namespace {

// Saves a small demo town, loads it, builds the standard screen over it and works the goods
// column, partly through touches and partly by direct calls. Opening tabs fills rows from the
// products each tab lists, and a later update writes stock minus pending deductions into the
// labels. Touches move the column between its drag modes, and a pull on a stocked good ends in a
// callback that the fixture records. Rows are pooled, so after a close the rows in use and the row
// objects differ in number. The closed flag is static, so the fixture saves it and puts it back.
constexpr int32_t kBreadRecipe = 1001;  // the demo cookbook's only recipe
constexpr int32_t kBread = 101;

// Sets the type and the position and leaves the other event fields at their defaults. Here y grows
// upward, so a finger moving from 400 to 300 goes down the screen.
Quen::ZNEvent Touch(Quen::ZNEvent::TYPE type, float x, float y) {
    Quen::ZNEvent evt;
    evt.type = type;
    evt.position = platform::Vector2(x, y);
    return evt;
}

class KXGUIInventoryHudWidgetTest : public ::testing::Test {
  protected:
    // The order matters: shared state is saved before anything can change it, the town is written
    // before it is loaded, and the recipe is unlocked before the screen is built over the game.
    void SetUp() override {
        settings_ = KXSettings::SaveState();
        closed_ = KXGUIStandardScreen::userClosedWishList;
        KXGUIStandardScreen::userClosedWishList = false;
        int32_t migration = 0;
        // This game exists just to produce a save. Its player name must match the one given to
        // LoadGame below, or the load would not find this town.
        std::shared_ptr<Game> created = Game::CreateNew(nullptr, std::make_shared<Player>("goods"),
                                                        town_.Loader(), migration, nullptr);
        created->CanSave = true;
        created->SaveLocally(0, true, false, false);
        // Dropped before the load, so that the test does not hold a second game beside the one in
        // the session.
        created.reset();
        town_.LoadGame("goods");
        // The bread recipe unlocked, as a new town's start unlocks do in play.
        TheGame().craftManager->UnlockRecipe(kBreadRecipe, TheGame());
        KXUIBuilder::PushNewScreenContext();
        hud_ = KXUIBuilder::MakeAndPushStandardUI(
            &town_.TheSession(), false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
        ASSERT_NE(hud_, nullptr);
        // A plain pointer that owns nothing: it is good only while hud_ keeps the screen alive.
        widget_ = hud_->inventory;
        ASSERT_NE(widget_, nullptr);
        // Installed after the screen is built, so sounds asked for during the building do not end
        // up in sounds_.
        sounds_swap_.emplace(std::make_unique<RecordingSounds>(
            [this](const std::string& id, float) { sounds_.push_back(id); }));
        // Takes the place of the real start of a drag, so a test sees which product was pulled
        // without a building to drop it on.
        widget_->StartDragOutCallback = [this](int32_t product, Quen::ZNEvent&) {
            draggedOut_.push_back(product);
        };
    }
    // The recorder goes first, then the screen, and the caches and folders that the screen may
    // draw on after it. The settings and the static flag come last, so nothing the teardown does
    // to them reaches the next test.
    void TearDown() override {
        sounds_swap_.reset();
        hud_.reset();
        KXUIBuilder::ClearScreenCache();
        platform::Resources::Clear();
        platform::Folders::Reset();
        KXSettings::RestoreState(settings_);
        KXGUIStandardScreen::userClosedWishList = closed_;
    }
    Game& TheGame() { return *town_.TheSession().TheGame(); }
    // The index goes into the whole pool, hidden rows included, not just the rows in use. A bad
    // index throws from at() instead of reading past the end.
    KXGUIInventoryWidgetRow& Row(size_t i) { return *widget_->CurrentRows().at(i); }
    std::string LabelText(size_t i) { return Row(i).Label->Text(); }

    // Declared first and so destroyed last, after the screen and the recorder that refer to the
    // session or to members of the fixture.
    TestTown town_;
    KXSettings::State settings_;
    bool closed_ = false;
    std::shared_ptr<KXGUIStandardScreen> hud_;
    KXGUIInventoryHudWidget* widget_ = nullptr;
    std::vector<int32_t> draggedOut_;
    std::vector<std::string> sounds_;
    std::optional<ScopedService<SoundService>> sounds_swap_;
};

TEST_F(KXGUIInventoryHudWidgetTest, OpeningListsTheUnlockedGoodsOfEveryTabAndClosingPoolsThem) {
    ASSERT_TRUE(widget_->ActivateAllTabs());
    // The cookbook tab's bread; the demo vendor stocks no recipe, so its tab adds nothing.
    ASSERT_EQ(widget_->CurrentCount(), 1);
    EXPECT_EQ(Row(0).Product(), kBread);
    EXPECT_EQ(Row(0).SessionActionId(), "GrubWidget_Row_101");
    EXPECT_EQ(Row(0).Icon->SessionActionId(), "GrubWidget_Icon_101");
    EXPECT_TRUE(widget_->Tabs.at(0)->RowsVisible());
    EXPECT_TRUE(widget_->footerAnchor->IsActive());
    // Kept to compare identity after the reopening. It stays valid through CloseRows because a
    // closed row remains in the pool.
    KXGUIInventoryWidgetRow* first = &Row(0);

    widget_->CloseRows();
    EXPECT_EQ(widget_->CurrentCount(), 0);
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(widget_->footerAnchor->IsActive());
    // Reopened, the pooled row is used again in place.
    widget_->ActivateAllTabs();
    EXPECT_EQ(&Row(0), first);
    // CurrentRows counts the pooled objects and CurrentCount the ones in use, so a size of one
    // shows that reopening made no second row.
    EXPECT_EQ(widget_->CurrentRows().size(), 1u);
}

TEST_F(KXGUIInventoryHudWidgetTest, ARowTouchScrollsFromTwoPixelsAndFollowsTheFinger) {
    widget_->ActivateAllTabs();
    const struct {
        float dy;  // finger movement, pixels up
        KXGUIInventoryHudWidget::DragMode mode;
    } cases[] = {
        {1.0f, KXGUIInventoryHudWidget::DragMode::PrimedForScrolling},
        {-1.0f, KXGUIInventoryHudWidget::DragMode::PrimedForScrolling},
        {2.0f, KXGUIInventoryHudWidget::DragMode::Scrolling},
    };
    // Each case is a whole gesture that ends in None, so no case starts in the mode the last one
    // left. With a start at 400, a move to 401 or 399 stays primed, while 402 scrolls.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dy);
        Quen::ZNEvent begin = Touch(Quen::ZNEvent::TOUCH_BEGIN, 900, 400);
        widget_->HandleUiEvent(begin);
        Quen::ZNEvent move = Touch(Quen::ZNEvent::TOUCH_MOVE, 900, 400 + c.dy);
        widget_->HandleUiEvent(move);
        EXPECT_EQ(widget_->CurrentDragMode(), c.mode);
        Quen::ZNEvent end = Touch(Quen::ZNEvent::TOUCH_END, 900, 400 + c.dy);
        widget_->HandleUiEvent(end);
        EXPECT_EQ(widget_->CurrentDragMode(), KXGUIInventoryHudWidget::DragMode::None);
    }
}

TEST_F(KXGUIInventoryHudWidgetTest, TheColumnStopsAtItsStartAndAtMidScreen) {
    // The column lowered so that its row starts below the middle of the screen.
    const float middle = static_cast<float>(static_cast<int32_t>(KXGUI::GetScreenHeight()) / 2);
    // Screen positions grow downward, the opposite of touch positions, so adding 200 lowers the
    // column. That leaves the row room to travel up before it meets the middle.
    widget_->SetScreenPosition(widget_->GetScreenPosition().x, middle + 200.0f);
    widget_->ActivateAllTabs();
    ASSERT_GT(Row(0).GetScreenPosition().y, middle);
    const platform::Vector2 start = widget_->RowAnchor->GetScreenPosition();
    // Pulled down (the finger lower on the screen): held at the start.
    Quen::ZNEvent begin = Touch(Quen::ZNEvent::TOUCH_BEGIN, 900, 400);
    widget_->HandleUiEvent(begin);
    // 100 pixels lower than the start of the touch. The moves that follow belong to this same
    // gesture, as no end is sent between them.
    Quen::ZNEvent down = Touch(Quen::ZNEvent::TOUCH_MOVE, 900, 300);
    widget_->HandleUiEvent(down);
    EXPECT_FLOAT_EQ(widget_->RowAnchor->GetScreenPosition().y, start.y);
    // Pushed far up: the last row stops at mid-screen, and a further push keeps that place.
    Quen::ZNEvent up = Touch(Quen::ZNEvent::TOUCH_MOVE, 900, 400 + 2000);
    widget_->HandleUiEvent(up);
    const float lastRow = Row(0).GetScreenPosition().y;
    EXPECT_GE(lastRow, middle);
    EXPECT_LT(widget_->RowAnchor->GetScreenPosition().y, start.y);
    // Taken at the upper limit. Another 1000 pixels of finger travel must leave the anchor exactly
    // here, so the limit does not creep with repeated pushes.
    const float locked = widget_->RowAnchor->GetScreenPosition().y;
    Quen::ZNEvent further = Touch(Quen::ZNEvent::TOUCH_MOVE, 900, 400 + 3000);
    widget_->HandleUiEvent(further);
    EXPECT_FLOAT_EQ(widget_->RowAnchor->GetScreenPosition().y, locked);
    Quen::ZNEvent end = Touch(Quen::ZNEvent::TOUCH_END, 900, 3400);
    widget_->HandleUiEvent(end);
}

TEST_F(KXGUIInventoryHudWidgetTest, AnIconPullsItsGoodOnlyWithStock) {
    widget_->ActivateAllTabs();
    const struct {
        int32_t stock;
        bool dragged;
        bool red;
    } cases[] = {
        {0, false, true},
        {3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock);
        draggedOut_.clear();
        // Adding the difference sets the stock to the case's number whatever it was before: going
        // from 0 to 3 adds 3, and a surplus would add a negative amount.
        TheGame().resourceManager->Add(kBread, c.stock - TheGame().resourceManager->Query(kBread),
                                       TheGame());
        // The row learns its amount from the update, so without this call the touch would be
        // judged by the previous case's stock.
        widget_->OnUpdate(TheGame().resourceManager.get());
        // Clears the red that the case without stock leaves on the label, which would otherwise
        // spoil the colour check of the next case.
        Row(0).ResetToNeutral();
        sounds_.clear();
        Row(0).HandleDragEvent(Touch(Quen::ZNEvent::TOUCH_BEGIN, 900, 400));
        EXPECT_EQ(sounds_,
                  c.dragged ? std::vector<std::string>{} : std::vector<std::string>{"Error"});
        EXPECT_EQ(draggedOut_, c.dragged ? std::vector<int32_t>{kBread} : std::vector<int32_t>{});
        // A refused pull is not a dead touch: the column stays primed, so the same finger can
        // still scroll it.
        EXPECT_EQ(widget_->CurrentDragMode(),
                  c.dragged ? KXGUIInventoryHudWidget::DragMode::DraggingOut
                            : KXGUIInventoryHudWidget::DragMode::PrimedForScrolling);
        EXPECT_EQ(Row(0).Label->textSprite()->color == platform::Color::red, c.red);
        Row(0).HandleDragEvent(Touch(Quen::ZNEvent::TOUCH_END, 900, 400));
    }
}

TEST_F(KXGUIInventoryHudWidgetTest, AGoodOnItsWayShowsOneLessForTheFramesItIsCounted) {
    widget_->ActivateAllTabs();
    TheGame().resourceManager->Add(kBread, 4, TheGame());
    ResourceManager* resources = TheGame().resourceManager.get();
    widget_->OnUpdate(resources);
    EXPECT_EQ(LabelText(0), "4");
    // Counted before a frame's update, the good shows one less in that frame only.
    widget_->IncrementDeductionsForTick(kBread);
    widget_->OnUpdate(resources);
    EXPECT_EQ(LabelText(0), "3");
    widget_->OnUpdate(resources);
    EXPECT_EQ(LabelText(0), "4");
    // A good the column has no row for is logged and dropped.
    LogCapture log;
    widget_->IncrementDeductionsForTick(999);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Could not find row with productID(999)"));
}

TEST_F(KXGUIInventoryHudWidgetTest, AGoodFlyingBackIsShownOneLessFromTheFrameAfterItLeaves) {
    widget_->ActivateAllTabs();
    TheGame().resourceManager->Add(kBread, 4, TheGame());
    town_.Frame();
    ASSERT_EQ(LabelText(0), "4");
    // Starts 300 pixels away from the column so that the flight lasts several frames; the check on
    // flying below depends on that.
    hud_->ReturnGood(std::make_shared<GoodReturnRequest>(
        widget_->GetScreenPosition() + platform::Vector2(0.0f, 300.0f), kBread, "IconBread.png"));
    // Each frame's labels are written before that frame's flights move.
    std::vector<std::string> shown;
    int flying = 0;
    // The cap of 100 frames keeps the test from hanging if a flight never lands.
    while (!hud_->goodWidgetTransfers.empty() && flying < 100) {
        town_.Frame();
        ++flying;
        shown.push_back(LabelText(0));
    }
    town_.Frame();
    shown.push_back(LabelText(0));
    town_.Frame();
    shown.push_back(LabelText(0));
    ASSERT_GT(flying, 1);
    // A flight counted over three frames gives 4, 3, 3, 3, 4. The first label is written before
    // the good has been counted, and the frame after the landing still shows the count made in the
    // last flying frame.
    std::vector<std::string> expected(static_cast<size_t>(flying) + 2, "3");
    expected.front() = "4";
    expected.back() = "4";
    EXPECT_EQ(shown, expected);
}

TEST_F(KXGUIInventoryHudWidgetTest, ATabTapOrARecipeUnlockClosesTheColumn) {
    widget_->ActivateAllTabs();
    widget_->Tabs.at(0)->MockClick();
    // The handler toggles the column, so it has to run once here: a second run would open the
    // column again.
    widget_->Tabs.at(0)->ClickEvents().at(0)();
    EXPECT_EQ(widget_->CurrentCount(), 0);
    EXPECT_TRUE(KXGUIStandardScreen::userClosedWishList);
    EXPECT_EQ(sounds_, std::vector<std::string>{"CloseIngredientWidget"});

    // Opening by a direct call works although the tap has just set the closed flag.
    widget_->ActivateAllTabs();
    ASSERT_EQ(widget_->CurrentCount(), 1);
    // The recipe was already unlocked in SetUp. Unlocking it again still closes the column, yet
    // the tab must not list the bread twice.
    TheGame().craftManager->UnlockRecipe(kBreadRecipe, TheGame());
    EXPECT_EQ(widget_->CurrentCount(), 0);
    EXPECT_EQ(widget_->Tabs.at(0)->ProductsMade(), std::vector<int32_t>{kBread});
}

TEST_F(KXGUIInventoryHudWidgetTest, AClosingTapHoldsThroughTheNextSlideIn) {
    widget_->ActivateAllTabs();
    // The tapped tab has no rows of its own, and still its tap closes the whole column.
    widget_->Tabs.at(1)->ClickEvents().at(0)();
    ASSERT_EQ(widget_->CurrentCount(), 0);
    hud_->EnableUI(false);
    // Gives the screen frames to slide out, and the loop after it frames to slide back in. The
    // check on isUiOn confirms that the return has finished before the column is judged.
    for (int frame = 0; frame < 5; ++frame) town_.Frame();
    hud_->EnableUI(true);
    for (int frame = 0; frame < 5; ++frame) town_.Frame();
    ASSERT_TRUE(hud_->isUiOn);
    EXPECT_EQ(widget_->CurrentCount(), 0);
    // A tap on a closed tab opens every tab again and forgets the close.
    sounds_.clear();
    widget_->Tabs.at(0)->ClickEvents().at(0)();
    EXPECT_EQ(widget_->CurrentCount(), 1);
    EXPECT_FALSE(KXGUIStandardScreen::userClosedWishList);
    EXPECT_EQ(sounds_, std::vector<std::string>{"OpenIngredientWidget"});
}

TEST_F(KXGUIInventoryHudWidgetTest, AVendorTabListsARecipeInBothStocksOnce) {
    const VendorDefinitionPtr vendor = TheGame().vendingManager->GetVendorDefinition(1);
    ASSERT_NE(vendor, nullptr);
    vendor->generalStock = {kBreadRecipe, 501};
    vendor->specialStock = {kBreadRecipe};
    // The stocks were changed directly on the definition, so the tabs have to be told to read them
    // again.
    widget_->UpdateRecipes(TheGame().craftManager.get(), TheGame().vendingManager.get(),
                           TheGame().resourceManager.get());
    EXPECT_EQ(widget_->Tabs.at(1)->ProductsMade(), std::vector<int32_t>{kBread});
    // Merging the two stocks must work on a copy: the vendor's own list keeps its order and its
    // entries, and gains nothing from the special stock.
    EXPECT_EQ(vendor->generalStock, (std::vector<int32_t>{kBreadRecipe, 501}));
    // Both tabs list the bread: the column shows one row for each.
    widget_->ActivateAllTabs();
    ASSERT_EQ(widget_->CurrentCount(), 2);
    EXPECT_EQ(Row(1).Product(), kBread);
    EXPECT_GT(Row(1).GetScreenPosition().y, Row(0).GetScreenPosition().y);

    // The cookbook's tab alone reuses the first row; the second, left in the pool, stays hidden
    // and takes no deduction.
    widget_->CloseRows();
    widget_->ActivateTab(1, false);
    ASSERT_EQ(widget_->CurrentCount(), 1);
    widget_->IncrementDeductionsForTick(kBread);
    widget_->OnUpdate(TheGame().resourceManager.get());
    EXPECT_TRUE(Row(0).IsActive());
    EXPECT_FALSE(Row(1).IsActive());
    // The town holds no bread, so one deduction gives 0 - 1 = -1. The amount is not held at zero.
    EXPECT_EQ(Row(0).Amount(), -1);
}

}  // namespace
}  // namespace town::test
