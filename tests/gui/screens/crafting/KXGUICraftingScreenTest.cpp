// The crafting window's production-slot row, its shells and the recipe panel over small test
// templates and the standard economy sheets: slot kinds, annexes, rushes reaching the mode
// once, prorated prices, short names and the have/need ingredients.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ShellKinds.h"
#include "content/Cost.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/crafting/CraftingInstance.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/features/FeatureManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gui/screens/crafting/KXGUICraftingIngredient.h"
#include "gui/screens/crafting/KXGUICraftingRecipeDialog.h"
#include "gui/screens/crafting/KXGUICraftingScreen.h"
#include "gui/screens/crafting/KXGUICraftingSlot.h"
#include "gui/screens/crafting/KXGUIProductionSlot.h"
#include "gui/screens/crafting/ProductionSlotShellAvailable.h"
#include "gui/screens/crafting/ProductionSlotShellLocked.h"
#include "gui/screens/crafting/ProductionSlotShellUnavailable.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Clock.h"
#include "services/ads/KXUpsightADManager.h"
#include "session/Session.h"
#include "support/EconomySheets.h"
#include "support/EntityManagerStateGuard.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/TestStates.h"
#include "support/WorldBlueprints.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town::test {
namespace {

// Drives the crafting window through templates built as JSON text, written to a temporary folder
// and instantiated like real content. The fixture selects a bakery, and a test adds crafts, calls
// SetupProductionSlots to build the row and UpdateProductionSlots to fill its widgets, then reads
// them through Kinds and Widget. Taps end up in rushed_ and watched_, which stand for the mode
// behind the window. Time comes from a fake clock set to this second, so the seconds left on a
// craft are exact. Other tests fill the recipe panel directly or list recipes through LoadRecipes
// and CreateUI.
constexpr int64_t kNow = 1'700'000'000;

// Builds one template node. Components and children are JSON objects already joined by commas,
// without the outer brackets. Node("a", "X") gives {"name": "a", "components": [X]}, and the
// children key appears only when there are some. Names go in unescaped, so they must not hold
// quotes or backslashes.
std::string Node(const std::string& name, const std::string& components,
                 const std::string& children = "") {
    std::string text = R"({"name": ")" + name + R"(", "components": [)" + components + "]";
    if (!children.empty()) text += R"(, "children": [)" + children + "]";
    return text + "}";
}
std::string Picture(const std::string& name) {
    return Node(name, R"({"type": "ZNAtlasSprite", "fields": {"size": [76, 40]}},)"
                      R"( {"type": "KXGUIAtlasImage"})");
}
// The text starts empty, so whatever a test reads from the label was put there by the window's
// code.
std::string Label(const std::string& name) {
    return Node(name, R"({"type": "ZNTextSprite", "fields": {"text": "", "size": [20, 20]}},)"
                      R"( {"type": "KXGUILabel"})");
}
// The touch rectangle has the same 90 by 90 size as the sprite, so the area that takes a tap
// matches the picture.
std::string Button(const std::string& name) {
    return Node(name, R"({"type": "ZNAtlasSprite", "fields": {"size": [90, 90]}},)"
                      R"( {"type": "ZN2DRectangle", "fields": {"size": [90, 90]}},)"
                      R"( {"type": "TapButton"}, {"type": "KXGUIAtlasButton"})");
}
// A bare element without a sprite, used for places that other widgets hang from, such as the slot
// row's anchor.
std::string Element(const std::string& name, const std::string& children = "") {
    return Node(name, R"({"type": "KXGUIElement"})", children);
}

// The bakery "bakery" is selected; crafts and features are set by each test.
class KXGUICraftingScreenTest : public EconomySheetsFixture {
  protected:
    // The order matters: clock, sheets and game come first, then the templates on disk, the
    // engine's first frame, the game's managers and the selected bakery, and last the window that
    // reads them.
    void SetUp() override {
        EconomySheetsFixture::SetUp();
        // Set before the sheets and the game are made, so nothing in this fixture starts on the
        // real time.
        platform::Clock::SetSource(utc_);
        utc_->SetUnixSeconds(kNow);
        LoadStandardSheets();
        MakeGame();
        // The slot widget's children carry the names under which the tests later see its parts,
        // such as rush_button and watch_ad_button.
        temp_.Write("content/Resources/Prefabs/GUI/Widgets/CraftProductionSlot.template",
                    Node("CraftProductionSlot", R"({"type": "KXGUIProductionSlot"})",
                         Label("time_label") + "," + Picture("icon") + "," + Picture("background") +
                             "," + Button("rush_button") + "," + Button("watch_ad_button") + "," +
                             Label("rush_cost_label")));
        temp_.Write("content/Resources/Prefabs/GUI/Widgets/CraftingIngredient.template",
                    Node("CraftingIngredient", R"({"type": "KXGUICraftingIngredient"})",
                         Picture("icon") + "," + Label("cost_label") + "," + Label("owned_label")));
        // The region field refers to the node named list by its name, so renaming that node means
        // changing the reference as well.
        temp_.Write(
            "content/Resources/Prefabs/GUI/Screens/CraftingScreen.template",
            Node("CraftingScreen",
                 R"({"type": "KXGUICraftingScreen", "fields": {"region": {"ref": "list"}}})",
                 Node("list", R"({"type": "ScrollRegion", "fields": {"size": [580, 260]}},)"
                              R"( {"type": "KXGUIScrollRegion"})") +
                     "," + Button("close") + "," + Label("button_label") + "," +
                     Element("production_slots", Element("anchor")) + "," +
                     Node("recipe_dialog", R"({"type": "KXGUICraftingRecipeDialog"})",
                          Label("name_label") + "," + Label("time_label") + "," +
                              Picture("timer_icon") + "," + Picture("top_secret_treatment") + "," +
                              Element("reward_marker") + "," + Picture("ingredient_area"))));
        // Drops what was loaded earlier, so the loads below read the templates just written.
        platform::Resources::Clear();
        // A fixed size keeps the layout the same on every machine. TearDown resets it for the
        // other tests.
        platform::Screen::SetResolution(1280, 720);
        // Creates the main view, and the frame after it lets the view start before the window is
        // instantiated.
        GUIMainView::GetInstance();
        engine_->RunFrame();

        // The window gets no managers of its own from the test. They are placed in the game,
        // together with the selected building.
        game_->craftManager = crafting_;
        game_->resourceManager = resources_;
        game_->featureManager = std::make_shared<FeatureManager>();
        game_->entities = std::make_shared<EntityManager>();
        bakery_ = Building("bakery", false);
        // A plain pointer to an object that the fixture owns, which is why TearDown clears it
        // again.
        game_->selected = bakery_.get();

        // The template names this component by its type, so the type is registered before the copy
        // is made.
        KXGUICraftingScreen::RegisterComponentType();
        auto copy =
            platform::Instantiator::Instantiate(platform::Resources::Load<platform::ObjectTemplate>(
                "Prefabs/GUI/Screens/CraftingScreen"));
        ASSERT_NE(copy, nullptr);
        screen_ = copy->GetComponent<KXGUICraftingScreen>();
        ASSERT_NE(screen_, nullptr);
        // The two handlers note the slot number they are given, so a test can check both which
        // slot was tapped and how often.
        screen_->Setup(
            &session_, nullptr, [this](int32_t slot) { rushed_.push_back(slot); }, 0,
            [this](int32_t slot) { watched_.push_back(slot); });
    }
    void TearDown() override {
        // Hands the window's slot widgets back to the pool first, so that the purge in the next
        // step covers them too.
        if (screen_) screen_->ForceCycleProdSlots();
        // The pool is static and would otherwise carry widgets of this engine into the next test.
        KXGUICraftingScreen::prodSlotPool.Purge();
        // The window is released while the engine still runs, ahead of Shutdown.
        screen_.reset();
        game_->selected = nullptr;
        engine_->Shutdown();
        platform::Screen::Reset();
        platform::Clock::SetSource(nullptr);
        EconomySheetsFixture::TearDown();
    }
    // Makes a building and enters it in two places: the entity manager under its identity, and the
    // simulation as a simulated object. Crafts find it by the same id. The blueprint name "oven"
    // is the one that comes back in action ids such as ProductionRush_2_oven.
    std::shared_ptr<Simulated> Building(const std::string& id, bool shunts) {
        auto blueprint =
            WorldBlueprints::Make(EntityType::BUILDING, 700, machine_, idle_,
                                  {{"shunts_crafting", shunts}, {"blueprint", "oven"}});
        EntityPtr entity = WorldBlueprints::Entity(blueprint, id);
        game_->entities->entities[Identity(id)] = entity;
        auto simulated =
            std::make_shared<Simulated>(*game_->simulation, entity, platform::Vector2());
        game_->simulation->AddSimulated(simulated);
        return simulated;
    }
    // Adds a craft whose ready time lies left seconds after kNow: 15 gives 1,700,000,015. The time
    // is stored unsigned, so kNow + left must not be negative.
    void Craft(const std::string& building, int32_t slot, int32_t recipe, int64_t left,
               bool rushed = false) {
        auto craft = std::make_shared<CraftingInstance>(
            Identity(building), slot, static_cast<uint64_t>(kNow + left), recipe, nullptr);
        craft->rushed = rushed;
        crafting_->AddCraftingInstance(craft);
    }
    std::string Kinds() const { return ShellKinds(*screen_); }
    // The widget inside the shell at this index. The row must have been set up first, and it has
    // seven shells, 0 to 6.
    KXGUIProductionSlot& Widget(int32_t slot) {
        return *screen_->productionSlotShells[slot]->Core();
    }

    std::unique_ptr<platform::Engine> engine_ =
        std::make_unique<platform::Engine>(std::make_shared<platform::FixedStepClock>(0.1));
    std::shared_ptr<FakeClock> utc_ = std::make_shared<FakeClock>();
    EntityManagerStateGuard registry_;
    StateActionPtr idle_ = std::make_shared<WaitingState>("idle");
    StateActionMachinePtr machine_ = WorldBlueprints::Machine({idle_});
    std::shared_ptr<Simulated> bakery_;
    std::shared_ptr<KXGUICraftingScreen> screen_;
    std::vector<int32_t> rushed_;
    std::vector<int32_t> watched_;
};

// The row has seven shells whatever the numbers are. With 2 owned of 4, two are available, 4 - 2 =
// 2 are locked and 7 - 4 = 3 are unavailable, which reads AALLUUU.
TEST_F(KXGUICraftingScreenTest, TheRowShowsOwnedPurchasableAndUnavailableSlots) {
    const struct {
        const char* name;
        int32_t owned;
        int32_t max;
        const char* kinds;
    } rows[] = {
        {"2 owned of 4", 2, 4, "AALLUUU"},
        {"all owned", 7, 7, "AAAAAAA"},
        {"none owned", 0, 1, "LUUUUUU"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The same window is set up again for each case, so a new row has to replace the old one
        // completely.
        screen_->SetupProductionSlots(&session_, row.owned, row.max);
        EXPECT_EQ(Kinds(), row.kinds);
        // Slots follow each other along the row.
        for (int32_t i = 1; i < 7; ++i)
            EXPECT_NEAR(
                Widget(i).tform()->localPosition().x - Widget(i - 1).tform()->localPosition().x,
                KXGUICraftingScreen::SLOT_DISPLACEMENT, 1e-4);
    }
}

TEST_F(KXGUICraftingScreenTest, ALockedSlotShowsItsPriceAndBuysOnlyWithPurchasesOn) {
    const struct {
        const char* name;
        bool purchases;
        // The price and the button are shown.
        bool enabled;
        // The slots that reach the handler after two taps: one entry with purchases on, none with
        // them off.
        std::vector<int32_t> reached;
    } rows[] = {{"purchases on", true, true, {2}}, {"purchases off", false, false, {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A game without feature switches allows nothing.
        game_->featureManager = row.purchases ? std::make_shared<FeatureManager>() : nullptr;
        // The list belongs to the fixture, so the entry from the case before is removed.
        rushed_.clear();
        // With two slots owned, index 2 is the first locked one.
        screen_->SetupProductionSlots(&session_, 2, 4);
        // Setting up the row makes the shells, and this call brings their price, button and labels
        // up to date.
        screen_->UpdateProductionSlots();
        KXGUIProductionSlot& locked = Widget(2);
        EXPECT_EQ(locked.rushButton->Visible(), row.enabled);
        EXPECT_EQ(locked.rushCostLabel->Text().empty(), !row.enabled);
        EXPECT_TRUE(locked.background->Visible());
        // The action id is there in both cases, even when the button is hidden.
        EXPECT_EQ(locked.rushButton->SessionActionId().value_or(""), "ProductionRush_2_oven");
        locked.rushButton->MockClick();
        // The row is not rebuilt between the taps, so the second one must not buy the slot again.
        locked.rushButton->MockClick();
        EXPECT_EQ(rushed_, row.reached);
    }
}

TEST_F(KXGUICraftingScreenTest, ARunningCraftShowsItsFullRushPriceOnceThenTheProratedOne) {
    // Recipe 100 takes 60 s; a quarter of it is left.
    Craft("bakery", 0, 100, 15);
    screen_->SetupProductionSlots(&session_, 2, 4);
    screen_->UpdateProductionSlots();
    KXGUIProductionSlot& slot = Widget(0);
    const CraftingRecipePtr& recipe = crafting_->GetRecipeById(100);
    ASSERT_NE(recipe, nullptr);
    ASSERT_NE(recipe->rushCost, nullptr);
    // Read from the recipe and not written as a number, so the test holds when the sheet's price
    // changes.
    const int32_t full = recipe->rushCost->ResourceAmounts()->at(ResourceManager::HARD_CURRENCY);
    // The first update after the set-up shows the full price, although only 15 of the 60 seconds
    // are left.
    EXPECT_EQ(slot.rushCostLabel->Text(), std::to_string(full));
    EXPECT_EQ(slot.label->Text(), "15s");
    EXPECT_EQ(slot.rushButton->SessionActionId().value_or(""), "ProductionRush_0_oven");
    // From the second update on the price follows the time left: 15 / 60 = 0.25 of the full price,
    // rounded up. A full price of 10 would show 3.
    screen_->UpdateProductionSlots();
    EXPECT_EQ(slot.rushCostLabel->Text(),
              std::to_string(static_cast<int32_t>(std::ceil(full * 0.25f))));
    // Past its ready time the craft shows "0s", never a wrapped-around duration.
    utc_->SetUnixSeconds(kNow + 100);
    screen_->UpdateProductionSlots();
    EXPECT_EQ(slot.label->Text(), "0s");
}

TEST_F(KXGUICraftingScreenTest, TwoRushTapsBeforeARebuildReachTheModeOnce) {
    // Slot 1 and not 0, so that the handler is seen to receive the real index.
    Craft("bakery", 1, 100, 30);
    screen_->SetupProductionSlots(&session_, 2, 4);
    screen_->UpdateProductionSlots();
    Widget(1).rushButton->MockClick();
    Widget(1).rushButton->MockClick();
    // The second tap comes before the row is rebuilt and is dropped, so one craft is not rushed
    // twice.
    EXPECT_EQ(rushed_, std::vector<int32_t>{1});
}

TEST_F(KXGUICraftingScreenTest, NoCraftOrARushedCraftShowsAnEmptySlotWithoutButtons) {
    const struct {
        const char* name;
        bool craft;
        bool rushed;
    } rows[] = {{"no craft", false, false}, {"rushed", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the slot before each case, so the row without a craft really has none.
        if (crafting_->GetCraftingInstance(Identity("bakery"), 0))
            crafting_->RemoveCraftingInstance(Identity("bakery"), 0);
        // The rushed craft still has 30 s to go, so its empty look comes from the rushed flag and
        // not from its time.
        if (row.craft) Craft("bakery", 0, 100, 30, row.rushed);
        screen_->SetupProductionSlots(&session_, 2, 4);
        screen_->UpdateProductionSlots();
        KXGUIProductionSlot& slot = Widget(0);
        EXPECT_FALSE(slot.rushButton->IsActive());
        EXPECT_FALSE(slot.background->Visible());
        EXPECT_EQ(slot.label->Text(), "");
        slot.rushButton->MockClick();
        // The tap on the inactive button must not get through to the mode in either case.
        EXPECT_TRUE(rushed_.empty());
    }
}

// For a building that shunts its crafting, the slots stand for its annexes in the order they were
// registered. The craft in slot 0 of annex_b therefore shows in the hub's slot 1.
TEST_F(KXGUICraftingScreenTest, AShuntingBuildingShowsItsAnnexesCraftsAndTheRestUnavailable) {
    auto hub = Building("hub", true);
    for (const char* id : {"annex_a", "annex_b", "annex_c"}) {
        auto annex = Building(id, false);
        hub->GetEntity<BuildingEntity>()->RegisterAnnex(annex->Entity());
    }
    Craft("annex_b", 0, 100, 30);
    // The window reads the selected building, so the hub takes the bakery's place before the row
    // is set up.
    game_->selected = hub.get();
    // Three owned of three leaves nothing to buy, so the other four shells are unavailable.
    screen_->SetupProductionSlots(&session_, 3, 3);
    screen_->UpdateProductionSlots();
    EXPECT_EQ(Kinds(), "AAAUUUU");
    // Annexes a and c have no craft, so their slots show no background.
    EXPECT_FALSE(Widget(0).background->Visible());
    EXPECT_TRUE(Widget(1).background->Visible());
    EXPECT_EQ(Widget(1).label->Text(), "30s");
    EXPECT_FALSE(Widget(2).background->Visible());
}

TEST_F(KXGUICraftingScreenTest, AnUnknownSlotIdAnswersTheMakeButtonsPositionAndLogs) {
    screen_->SetupProductionSlots(&session_, 2, 4);
    // Starts after the row is set up, so the single error counted below comes from the position
    // request.
    LogCapture logs;
    // The row ends at index 6, so 9 has no widget whose position could be given.
    const platform::Vector2 at = screen_->GetHardSpendButtonPositionForSlot(9);
    EXPECT_FLOAT_EQ(at.x, screen_->GetHardSpendPosition().x);
    EXPECT_FLOAT_EQ(at.y, screen_->GetHardSpendPosition().y);
    EXPECT_EQ(logs.Texts(platform::LogLevel::Error).size(), 1u);
}

// A name of 12 characters stays whole. One of 13 keeps its first 9 and gets three dots, so the
// result is 12 long again.
TEST_F(KXGUICraftingScreenTest, LongRecipeNamesAreShortenedPastTwelveCharacters) {
    const struct {
        const char* name;
        const char* shown;
    } rows[] = {
        {"Twelve chars", "Twelve chars"},
        {"Thirteen char", "Thirteen ..."},
        {"Pie", "Pie"},
    };
    for (const auto& row : rows) EXPECT_EQ(KXGUICraftingSlot::ShortName(row.name), row.shown);
}

TEST_F(KXGUICraftingScreenTest, ThePanelShowsHaveOverNeedCappedAndColouredByEnough) {
    KXGUICraftingRecipeDialog* panel = screen_->recipeDialog;
    ASSERT_NE(panel, nullptr);
    // Recipe 102 needs 3 apples (100) and 1 glimmer.
    const struct {
        int32_t owned;
        const char* shown;
        bool enough;
    } rows[] = {{5, "3", true}, {1, "1", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.owned);
        // Adds the difference to what is there now, so the stock ends at exactly row.owned. In the
        // second case that is 1 - 5 = -4.
        resources_->Add(100, row.owned - resources_->Query(100), *game_);
        panel->Setup(*crafting_->GetRecipeById(102), resources_.get());
        ASSERT_EQ(panel->activeIngredientPool.size(), 2u);
        // The two widgets are told apart by their update flag and not by their place in the pool.
        // The good has it set, the currency does not.
        KXGUICraftingIngredient* good = nullptr;
        KXGUICraftingIngredient* currency = nullptr;
        for (const auto& widget : panel->activeIngredientPool)
            (widget->update ? good : currency) = widget.get();
        ASSERT_NE(good, nullptr);
        ASSERT_NE(currency, nullptr);
        // The owned amount is capped at the need: 5 apples show as 3, while 1 shows as 1.
        EXPECT_EQ(good->resourceOwned->Text(), row.shown);
        EXPECT_EQ(good->resourceCost->Text(), "/3");
        const platform::Color expected = row.enough ? KXGUICraftingIngredient::sufficientColor
                                                    : KXGUICraftingIngredient::insufficientColor;
        ASSERT_NE(good->resourceOwned->sprite(), nullptr);
        EXPECT_FLOAT_EQ(good->resourceOwned->sprite()->color.r, expected.r);
        // A currency shows a fixed word where a good shows its stock, and its cost stands without
        // the slash.
        EXPECT_EQ(currency->resourceOwned->Text(), Language::Get("!!PREFAB_COSTS"));
        EXPECT_EQ(currency->resourceCost->Text(), "1");
    }
}

TEST_F(KXGUICraftingScreenTest, ThePanelReusesItsIngredientWidgetsAndDeselectsEmpty) {
    KXGUICraftingRecipeDialog* panel = screen_->recipeDialog;
    ASSERT_NE(panel, nullptr);
    panel->Setup(*crafting_->GetRecipeById(101), resources_.get());
    panel->Setup(*crafting_->GetRecipeById(102), resources_.get());
    // The two pools together hold the widgets made so far. Recipe 102 needs two, so a sum of 2
    // shows that those of recipe 101 were used again.
    EXPECT_EQ(panel->activeIngredientPool.size() + panel->emptyIngredientPool.size(), 2u);
    panel->Setup(*crafting_->GetRecipeById(104), resources_.get());
    // Recipe 104 leaves no ingredient widget active, so the ones from recipe 102 must have been
    // put away.
    EXPECT_TRUE(panel->activeIngredientPool.empty());
    // Called with no active ingredients, so clearing the panel has to work on an empty pool as
    // well.
    panel->Deselect();
    EXPECT_TRUE(panel->activeIngredientPool.empty());
    EXPECT_EQ(panel->nameLabel->Text(), "");
}

}  // namespace
}  // namespace town::test

namespace town::test {
namespace {

TEST_F(KXGUICraftingScreenTest, TheSecretProductsOverlayShowsForItAloneAndGoesWithTheNextRecipe) {
    KXGUICraftingRecipeDialog* panel = screen_->recipeDialog;
    ASSERT_NE(panel, nullptr);
    // A one-ingredient recipe like 100's, for the secret product 90.
    CraftingRecipe secret = *crafting_->GetRecipeById(100);
    secret.productId = KXGUICraftingRecipeDialog::kSecretProduct;
    const struct {
        const char* name;
        const CraftingRecipe* recipe;
        bool overlay;
    } rows[] = {
        {"secret", &secret, true},
        {"next recipe", crafting_->GetRecipeById(100).get(), false},
    };
    // Collects one height per case in row order: the secret recipe at 0, the plain one at 1.
    std::vector<float> ys;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        panel->Setup(*row.recipe, resources_.get());
        // The second case checks that the overlay is taken away again, since the same panel serves
        // both recipes.
        EXPECT_EQ(panel->topSecretTreatment->Visible(), row.overlay);
        ASSERT_EQ(panel->activeIngredientPool.size(), 1u);
        ys.push_back(panel->activeIngredientPool[0]->tform()->localPosition().y);
    }
    // Under the overlay the ingredient sits half a unit lower.
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_NEAR(ys[1] - ys[0], 0.5f, 1e-4);
}

}  // namespace
}  // namespace town::test

namespace town::test {
namespace {

// Of 100, 100, 999 and 101, the second 100 is a repeat and 999 has no recipe. Two entries remain
// and 101 gets index 1, not 3.
TEST_F(KXGUICraftingScreenTest, TheRecipeListSkipsRepeatsAndUnknownRecipesWithoutAGap) {
    ASSERT_NE(screen_->region, nullptr);
    CraftingCookbook cookbook;
    cookbook.identity = 3;
    // Asked for before the list is loaded, so that loading can record the index at which this id
    // lands.
    screen_->sessionActionIdSearchRequests.insert("Slot_101");
    LogCapture logs;
    // LoadRecipes takes the ids as given, so recipes that were not unlocked are listed here,
    // unlike in CreateUI.
    screen_->LoadRecipes({100, 100, 999, 101}, &session_, cookbook, nullptr, nullptr);
    EXPECT_EQ(screen_->region->createSlotActions.size(), 2u);
    EXPECT_EQ(screen_->sessionActionSlotMap["Slot_101"], 1);
    // One warning for the unknown id and none for the repeat, which is skipped silently.
    EXPECT_EQ(logs.Texts(platform::LogLevel::Warning),
              std::vector<std::string>{"null CraftingRecipe"});
}

TEST_F(KXGUICraftingScreenTest, ACookbookWithoutUnlockedRecipesListsNothingAndTagsItsClose) {
    auto cookbook = std::make_shared<CraftingCookbook>();
    cookbook->identity = 3;
    cookbook->sessionActionId = "bakery_menu";
    // Both recipes exist in the sheets, but this test unlocks neither, so CreateUI leaves the list
    // empty.
    cookbook->recipes = {100, 101};
    screen_->CreateUI(cookbook, nullptr, 2, 4, nullptr);
    EXPECT_TRUE(screen_->region->createSlotActions.empty());
    EXPECT_EQ(screen_->SessionActionId().value_or(""), "bakery_menu");
    // The close button's id is the cookbook's own id with "_Close_Button" added.
    EXPECT_EQ(screen_->closeButton->SessionActionId().value_or(""), "bakery_menu_Close_Button");
    // Looking the id up from the window must lead to the very same button object.
    EXPECT_EQ(screen_->FindChildSessionActionId("bakery_menu_Close_Button", true).get(),
              static_cast<KXGUIElement*>(screen_->closeButton));
    // CreateUI also builds the slot row from its 2 and 4, even when no recipe is listed.
    EXPECT_EQ(Kinds(), "AALLUUU");
}

}  // namespace
}  // namespace town::test

namespace town::test {
namespace {

TEST_F(KXGUICraftingScreenTest, TheWatchAdButtonShowsOnlyWithAnAdAndReachesTheModeOnce) {
    const struct {
        const char* name;
        bool ad;
        std::vector<int32_t> reached;
    } rows[] = {{"ad ready", true, {0}}, {"no ad", false, {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each case and not handed to the window by the test, which finds it on its
        // own. Without the ready scope added below there is no ad to offer.
        KXUpsightADManager ads(&session_);
        if (row.ad) ads.readyScopes.insert(KXGUICraftingScreen::kAdScope);
        // The craft from the first case is still running in the second, so it is not added twice.
        if (!crafting_->GetCraftingInstance(Identity("bakery"), 0)) Craft("bakery", 0, 100, 30);
        watched_.clear();
        auto cookbook = std::make_shared<CraftingCookbook>();
        // The slot is checked directly after this call, so CreateUI itself must bring the ad
        // button into its right state.
        screen_->CreateUI(cookbook, nullptr, 2, 4, nullptr);
        KXGUIProductionSlot& slot = Widget(0);
        EXPECT_EQ(slot.watchADButton->Visible(), row.ad);
        slot.watchADButton->MockClick();
        // A second tap on the same offer must not reach the mode again.
        slot.watchADButton->MockClick();
        EXPECT_EQ(watched_, row.reached);
    }
}

TEST_F(KXGUICraftingScreenTest, ACurrencyIngredientIsNotRefreshedEachFrame) {
    KXGUICraftingRecipeDialog* panel = screen_->recipeDialog;
    ASSERT_NE(panel, nullptr);
    // Recipe 100 costs 10 coins.
    panel->Setup(*crafting_->GetRecipeById(100), resources_.get());
    ASSERT_EQ(panel->activeIngredientPool.size(), 1u);
    KXGUICraftingIngredient& coins = *panel->activeIngredientPool[0];
    EXPECT_FALSE(coins.update);
    EXPECT_EQ(coins.resourceCost->Text(), "10");
    // Calls the per-frame step by hand. With the update flag off it must leave the fixed word in
    // place and not write an owned amount over it.
    coins.Update();
    EXPECT_EQ(coins.resourceOwned->Text(), Language::Get("!!PREFAB_COSTS"));
}

}  // namespace
}  // namespace town::test
