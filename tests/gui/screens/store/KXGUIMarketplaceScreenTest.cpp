// The store screen and its slots over small test templates and a catalog read from sheets: the
// order of a tab's slots, the level, quest and limit locks, hidden offers, the scroll target,
// the missing tab, the slot looks and prices, and the store impressions of a visit.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/CirrantInternal.h"
#include "content/AmountDictionary.h"
#include "content/Catalog.h"
#include "content/EntityManager.h"
#include "content/KXMarketCategory.h"
#include "content/ResourceManager.h"
#include "economy/costumes/CostumeManager.h"
#include "economy/features/BuildingUnlockManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gui/screens/store/KXGUIMarketplaceScreen.h"
#include "gui/screens/store/KXGUIMarketplaceScreenStoreImpression.h"
#include "gui/screens/store/KXGUIMarketplaceSlot.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/PhonePlugin.h"
#include "quests/Quest.h"
#include "quests/QuestManager.h"
#include "services/store/RmtProduct.h"
#include "services/store/RmtStore.h"
#include "support/AnalyticsRecord.h"
#include "support/EconomySheets.h"
#include "support/EntityManagerStateGuard.h"
#include "support/LogCapture.h"
#include "support/TestStates.h"
#include "support/WorldBlueprints.h"

namespace town::test {
namespace {

// Runs the store screen on templates written as JSON text and a catalog written as comma-separated
// sheets, so each test controls what a slot contains and what an offer costs. SetUp writes the
// templates and starts an engine, Open loads the sheets and builds the game and the screen, and
// Building then registers the blueprints that decide a building's locks. Slots or RealMoneySlot
// makes the slots and runs the frames they need, after which On, Text and FrameOf read their
// looks. Table tests whose cases need a new catalog call TearDown and SetUp themselves, so both
// must stand being run repeatedly within one test. Time moves only when a test runs frames.
std::string Node(const std::string& name, const std::string& components,
                 const std::string& children = "") {
    std::string text = R"({"name": ")" + name + R"(", "components": [)" + components + "]";
    if (!children.empty()) text += R"(, "children": [)" + children + "]";
    return text + "}";
}
// The sprite comes before the image component that shows its frames; FrameOf reads the pair back
// through atlasSprite.
std::string Picture(const std::string& name) {
    return Node(name, R"({"type": "ZNAtlasSprite", "fields": {"size": [76, 40]}},)"
                      R"( {"type": "KXGUIAtlasImage"})");
}
// The text starts empty, so whatever Text returns for such a label was written by the slot's own
// set-up.
std::string Label(const std::string& name) {
    return Node(name, R"({"type": "ZNTextSprite", "fields": {"text": "", "size": [20, 20]}},)"
                      R"( {"type": "KXGUILabel"})");
}
// Sprite and rectangle share the size 90 by 40. The type picks the button class, since the slot's
// buy button, its disabled button and the tabs each use a different one, and children lets a
// button carry its own label and icon.
std::string Button(const std::string& name, const std::string& type = "KXGUIAtlasButton",
                   const std::string& children = "") {
    return Node(name,
                R"({"type": "ZNAtlasSprite", "fields": {"size": [90, 40]}},)"
                R"( {"type": "ZN2DRectangle", "fields": {"size": [90, 40]}},)"
                R"( {"type": "TapButton"}, {"type": ")" +
                    type + R"("})",
                children);
}
// A bare element without a picture. Its use is to be switched on and off as a whole, which is what
// On reads.
std::string Group(const std::string& name, const std::string& children = "") {
    return Node(name, R"({"type": "KXGUIElement"})", children);
}

// The first line names the columns, with a type letter before each name, the second repeats the
// types, and the rows follow. Buildings stands first and so is the tab the screen falls back to;
// the rmt row is there for the test that expects this category to be dropped.
const char* kCategories =
    "i_id,i_micro event did,i_event only,s_category type,s_name,s_item type,s_label,"
    "s_display material\n"
    "i,i,i,s,s,s,s,s\n"
    "0,-1,0,market,buildings,building,Buildings,n/a\n"
    "1,-1,0,market,specials,n/a,Specials,n/a\n"
    "2,-1,0,market,rmt,n/a,Coins,n/a\n";
// Holds the names and types of 25 columns. Open writes its values by position, so a column added
// or moved here has to be added or moved there too.
const char* kOfferColumns =
    "i_id,i_item did,i_micro event did,i_show in store,i_event only,i_sale banner,i_new banner,"
    "f_sale percent,i_limitedbanner,i_cost gold,i_cost jelly,i_cost special did,"
    "i_cost special amount,i_sell cost gold,i_sell cost jelly,i_can sell,i_display width,"
    "i_display height,s_category name,s_can't sell text,s_description,s_type,s_name,"
    "s_display model type,s_display default texture\n"
    "i,i,i,i,i,i,i,f,i,i,i,i,i,i,i,i,i,i,s,s,s,s,s,s,s\n";

// One offer row: did, category, gold (-1 none), jelly (-1 none), banners and shown flag.
struct OfferRow {
    // Tests fill rows by position, as in {910, "specials", -1, -1} for an offer without gold or
    // jelly price, so the order of these fields is part of their meaning. Fields left out keep the
    // defaults: a shown building for 100 gold.
    int did;
    const char* category = "buildings";
    int gold = 100;
    int jelly = -1;
    bool limited = false;
    bool sale = false;
    // A fraction, not a percentage: 0.25 is shown as "25 %".
    float salePercent = 0.0f;
    bool isNew = false;
    bool shown = true;
    const char* type = "building";
};

// The order of calls is SetUp, Open, Building, then Slots. Open replaces the game's managers, so
// counts and unlocks set before it would be lost.
class KXGUIMarketplaceScreenTest : public EconomySheetsFixture {
  protected:
    void SetUp() override {
        // The base goes first because the templates below are written into its temporary
        // directory.
        EconomySheetsFixture::SetUp();
        // A table test sets the fixture up again per case: a fresh engine and sheet list.
        engine_.reset();
        // A step of 0.1 seconds makes durations countable in frames: three frames add 0.3 seconds
        // to a store impression. The old engine was reset above, so two never exist side by side.
        engine_ =
            std::make_unique<platform::Engine>(std::make_shared<platform::FixedStepClock>(0.1));
        listed_.clear();
        platform::Screen::SetResolution(1280, 720);
        // The node names are the contract between the slot, this template and the tests' lookups:
        // renaming one here makes On read false and Text read "?". The slot is 200 wide, which the
        // scroll tests meet as 2 units.
        const std::string slot = Node(
            "MarketplaceSlot",
            R"({"type": "ZNAtlasSprite", "fields": {"size": [200, 300]}},)"
            R"( {"type": "KXGUIMarketplaceSlot"})",
            Picture("icon") + "," + Label("name_label") + "," + Label("description_label") + "," +
                Group("makes_info", Group("makes_icon") + "," + Picture("clock_icon") + "," +
                                        Label("makes_per_hour_label")) +
                "," + Group("owned_info", Label("owned_num_label")) + "," +
                Label("unlocks_at_text") + "," +
                Group("button_group",
                      Button("button", "KXGUIPulseButton",
                             Label("price_label") + "," + Picture("purchase_icon"))) +
                "," + Group("button_placed_group", Label("button_label_placed")) + "," +
                Group("button_disabled_group",
                      Button("button_disabled", "KXGUIButton", Label("button_label_disabled"))) +
                "," + Picture("window_dimmer") + "," + Group("lock_group") + "," +
                Group("sale_group", Label("sale_percent_text")) + "," + Group("new_item_group") +
                "," + Group("limited_item_group"));
        temp_.Write("content/Resources/Prefabs/GUI/Widgets/MarketplaceSlot.template", slot);
        temp_.Write("content/Resources/Prefabs/GUI/Widgets/MarketplaceTab.template",
                    Button("MarketplaceTab", "KXGUITabButton"));
        // The screen's region and the tab bar's scrollRegion both refer to the node "list", so
        // tabs and screen work on one region. At 600 wide it shows three slots of 200.
        temp_.Write(
            "content/Resources/Prefabs/GUI/Screens/MarketplaceScreen.template",
            Node("MarketplaceScreen",
                 R"({"type": "KXGUIMarketplaceScreen", "fields": {"region": {"ref": "list"},)"
                 R"( "slotTemplate": {"asset": "Prefabs/GUI/Widgets/MarketplaceSlot"}}})",
                 Node("list", R"({"type": "ScrollRegion", "fields": {"size": [600, 300]}},)"
                              R"( {"type": "KXGUIScrollRegion", "fields": {"anchorPosition": 0,)"
                              R"( "scrollDirection": 1}})") +
                     "," +
                     Node("tabbar", R"({"type": "KXGUITabBar", "fields": {"scrollRegion":)"
                                    R"( {"ref": "list"}}})") +
                     "," + Label("name_label") + "," + Button("close") + "," + Group("window") +
                     "," + Picture("info_window")));
        // Comes after the templates are written and before Open loads them, so a case does not
        // start with what an earlier one loaded.
        platform::Resources::Clear();
        GUIMainView::GetInstance();
        engine_->RunFrame();
        // Must be done before Open instantiates the template, which names the screen's component
        // type.
        KXGUIMarketplaceScreen::RegisterComponentType();
    }
    void TearDown() override {
        // Open can stop early on a failed assertion, and a scene object may already be gone, so
        // both are checked. The screen is destroyed at once, while the session and engine it uses
        // are still there.
        if (screen_ && screen_->sceneObject())
            platform::SceneObject::DestroyImmediate(screen_->sceneObject());
        screen_.reset();
        session_.SetTheGame(nullptr);
        // From here to the timer, static state is put back: sheet texts, plugin answers, alerts
        // and the reachability source would otherwise reach the next case or test.
        Language::Reset();
        platform::PhonePlugin::Reset();
        platform::NativeAlert::Reset();
        CirrantInternal::SetReachabilitySource(nullptr);
        CirrantInternal::S_CheckUpdateTimer = 0;
        // Runs after the screen's objects are destroyed and before the base clears up what it set
        // up first.
        engine_->Shutdown();
        EconomySheetsFixture::TearDown();
    }

    // The sheets, the game at the level, and the screen over its catalog.
    void Open(const std::vector<OfferRow>& rows, int level = 3) {
        // Frames and sheets are collected first and read together by Load, so anything the catalog
        // needs must be added above that call.
        AddFrame("IconMoney_1.png", 20, 20);
        AddFrame("IconXP_1.png", 30, 30);
        AddFrame("apple.png", 100, 50);
        AddResourcesSheet(StandardResources());
        AddStoreOrderSheet("0,3,Food,Fruit,Baked,Fruit\n");
        AddConversionsSheet();
        AddLevelingSheet();
        AddRecipesSheet(StandardRecipes());
        AddSheet("ItemCategories", kCategories);
        std::string offers = kOfferColumns;
        int id = 0;
        for (const OfferRow& r : rows) {
            // The 25 values follow kOfferColumns one by one. The row number and the did are
            // separate: id only counts rows, while the did is what tests and blueprints refer to.
            offers += std::to_string(id++) + "," + std::to_string(r.did) + ",-1," +
                      (r.shown ? "1" : "0") + ",0," + (r.sale ? "1" : "0") + "," +
                      (r.isNew ? "1" : "0") + "," + std::to_string(r.salePercent) + "," +
                      (r.limited ? "1" : "0") + "," + std::to_string(r.gold) + "," +
                      std::to_string(r.jelly) + ",-1,-1,-1,-1,0,0,0," + r.category + ",n/a,About " +
                      std::to_string(r.did) + "," + r.type + ",Offer " + std::to_string(r.did) +
                      ",n/a,n/a\n";
        }
        AddSheet("ItemIdentities", offers);
        // Only tests about costumes fill this, and they must do so before Open; for the others the
        // game keeps the costume manager MakeGame left it with.
        if (!costumeSheet_.empty()) AddSheet("Costumes", costumeSheet_);
        // A failed ASSERT returns from Open only, not from the test that called it.
        ASSERT_TRUE(Load());
        MakeGame();
        if (!costumeSheet_.empty()) game_->costumeManager = std::make_shared<CostumeManager>(db_);
        game_->resourceManager = resources_;
        // Add takes an amount and not a target, so the difference is passed: from level 1 to level
        // 3 it adds 2.
        resources_->Add(ResourceManager::LEVEL, level - resources_->Query(ResourceManager::LEVEL),
                        *game_);
        // The catalog is built from the loaded sheets and must be in place before the screen gets
        // the session, from which it reaches the game.
        game_->catalog = std::make_shared<Catalog>(db_);
        game_->entities = std::make_shared<EntityManager>();
        game_->buildingUnlockManager = std::make_shared<BuildingUnlockManager>();
        auto copy =
            platform::Instantiator::Instantiate(platform::Resources::Load<platform::ObjectTemplate>(
                "Prefabs/GUI/Screens/MarketplaceScreen"));
        ASSERT_NE(copy, nullptr);
        screen_ = copy->GetComponent<KXGUIMarketplaceScreen>();
        ASSERT_NE(screen_, nullptr);
        screen_->SetManagers(&session_);
        // The first tab builds itself once the region is ready.
        for (int i = 0; i < 4; ++i) engine_->RunFrame();
    }

    // A building blueprint of the did, open from the level, with an instance limit and count.
    void Building(int did, int minimum, std::optional<int> limit = std::nullopt, int count = 0) {
        // A minimum of -1 stands for a building opened by a quest instead of a level, as the lock
        // test's "by a quest" case shows.
        auto blueprint = WorldBlueprints::Make(EntityType::BUILDING, did, machine_, idle_,
                                               {{"level.minimum", minimum}});
        // Without a limit the key is left out altogether, so the blueprint has no instance limit,
        // which differs from a limit of 0.
        if (limit) {
            auto limits = std::make_shared<AmountMap>();
            (*limits)[1] = *limit;
            blueprint->Invariable().SetItem("instance_limit", Value::FromObject(limits));
        }
        // The blueprint and the count share one key, for instance "building_7". Registering the
        // same did again replaces the earlier blueprint, which is how table cases change it.
        EntityManager::Blueprints()["building_" + std::to_string(did)] = blueprint;
        // Needs the entity manager that Open creates, so a building with a count is registered
        // after Open. A count of 0 leaves no entry.
        if (count > 0) game_->entities->entityCount["building_" + std::to_string(did)] = count;
    }

    const KXMarketCategory& Category(const std::string& name) {
        // A name the screen left out, such as "rmt", makes at throw instead of adding an empty
        // category.
        return *std::dynamic_pointer_cast<KXMarketCategory>(screen_->categories.at(name));
    }

    // The tab's slot actions run, in their order, on fresh slots, then their four set-up
    // frames; the slots in order.
    std::vector<std::shared_ptr<KXGUIMarketplaceSlot>> Slots(const std::string& tab) {
        // Loading the tab leaves one action per slot in createSlotActions. They are run here by
        // hand on new slots, so the tests also get the slots that do not fit in the window.
        screen_->LoadSlotInfo(Category(tab), screen_->region->Marker());
        std::vector<std::shared_ptr<KXGUIMarketplaceSlot>> slots;
        for (const auto& action : screen_->region->createSlotActions) {
            auto slot = std::dynamic_pointer_cast<KXGUIMarketplaceSlot>(screen_->MakeSlot());
            action(slot.get());
            slots.push_back(slot);
        }
        for (int i = 0; i < 4; ++i) engine_->RunFrame();
        // A look read before set-up has ended would be half built, so each slot is checked before
        // the tests judge it.
        for (const auto& slot : slots)
            EXPECT_TRUE(slot->SetupComplete()) << slot->name() << " active " << slot->IsActive();
        return slots;
    }
    static std::vector<int> Order(const std::vector<std::shared_ptr<KXGUIMarketplaceSlot>>& s) {
        std::vector<int> dids;
        // A slot without an offer is listed as -1, so it shows up in a failed comparison instead
        // of shifting the order.
        for (const auto& slot : s) dids.push_back(slot->offer ? slot->offer->identity : -1);
        return dids;
    }
    static bool On(const KXGUIMarketplaceSlot& slot, const char* name) {
        // A part the slot lacks reads as off, the same as a hidden one.
        auto part = slot.FindChild(name);
        return part && part->IsActive();
    }
    static std::string Text(const KXGUIMarketplaceSlot& slot, const char* name) {
        auto* label = slot.FindChildAs<KXGUILabel>(name);
        // "?" marks a missing label, which keeps it apart from a label that is there but empty.
        return label ? label->Text() : "?";
    }

    // The network as the backend sees it, asked afresh.
    static void Reachable(bool online) {
        CirrantInternal::S_CheckUpdateTimer = 0;
        // The flag is captured by value because the source is kept and called after this function
        // has returned.
        CirrantInternal::SetReachabilitySource([online] { return online; });
    }
    // A fresh slot given a real-money offer of the code over the game's store; its four frames
    // run.
    std::shared_ptr<KXGUIMarketplaceSlot> RealMoneySlot(const std::string& code) {
        // This offer does not come from the catalog. Its cost is empty, so the price shown can
        // only come from the store's product with the same code.
        auto offer = std::make_shared<KXMarketOffer>(
            Json::Parse(R"({"identity": 900, "type": "rmt", "code": ")" + code +
                        R"(", "cost": {}, "name": "Gems", "description": "Many gems"})")
                .AsDictionary());
        auto slot = std::dynamic_pointer_cast<KXGUIMarketplaceSlot>(screen_->MakeSlot());
        // The slot gets the store that is current now, so Store has to be called before this.
        slot->Setup(nullptr, offer, &screen_->OfferClickedEvent, platform::Vector3(), false,
                    std::nullopt, resources_.get(), game_->entities.get(), nullptr, &session_,
                    game_->store.get(), false);
        for (int i = 0; i < 4; ++i) engine_->RunFrame();
        EXPECT_TRUE(slot->SetupComplete());
        return slot;
    }
    // The store with real money on or off, selling one product of the code at the shown price.
    void Store(bool rmtEnabled, const std::string& code, const std::string& price) {
        game_->store = std::make_shared<RmtStore>(rmtEnabled);
        RmtProduct product;
        product.productId = code;
        product.localizedprice = price;
        // The map holds one product, so any other code is one the store lacks; the offline test
        // uses "gems_huge" for that.
        game_->store->rmtProducts = RmtStore::ProductMap{{code, product}};
    }
    static std::string FrameOf(const KXGUIMarketplaceSlot& slot, const char* name) {
        auto* picture = slot.FindChildAs<KXGUIAtlasImage>(name);
        // A missing picture and an inactive one both read as hidden, so a test can expect the
        // purchase icon to be gone with one string.
        if (!picture || !picture->IsActive()) return "<hidden>";
        // Without a texture library a frame is shown as a single texture of its name.
        ZNAtlasSprite* sprite = picture->atlasSprite();
        return sprite ? sprite->nonAtlasName : "<none>";
    }

    std::string costumeSheet_;
    std::unique_ptr<platform::Engine> engine_;
    // Building writes into the blueprints that EntityManager keeps statically, so they are shared
    // beyond this one fixture object.
    EntityManagerStateGuard registry_;
    // Must stay above machine_, whose initialiser uses it: members are initialised in the order
    // they are declared.
    StateActionPtr idle_ = std::make_shared<WaitingState>("idle");
    StateActionMachinePtr machine_ = WorldBlueprints::Machine({idle_});
    std::shared_ptr<KXGUIMarketplaceScreen> screen_;
};

// A limited offer leads the offers placed before it, not those placed after it. In the first case
// 11 goes ahead of 1 and 2, then 12 goes ahead of 11; in the second, 11 is placed first and 1 ends
// up before it.
TEST_F(KXGUIMarketplaceScreenTest, LimitedOffersLeadAndOrdinaryOnesKeepTheirOrder) {
    struct Case {
        std::vector<int> dids;
        std::vector<int> limited;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{1, 2, 11, 12}, {11, 12}, {12, 11, 1, 2}},
        {{11, 1}, {11}, {1, 11}},
        {{1, 2, 3}, {}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.dids));
        // The framework has already run SetUp when the body starts, so the loop tears down first.
        // The calls stay paired: the last case's SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        std::vector<OfferRow> rows;
        for (int did : c.dids) {
            OfferRow row{did};
            row.limited = std::find(c.limited.begin(), c.limited.end(), did) != c.limited.end();
            rows.push_back(row);
        }
        Open(rows);
        // Done before Slots, which loads the tab anew and therefore sees these blueprints.
        for (int did : c.dids) Building(did, 1);
        EXPECT_EQ(Order(Slots("buildings")), c.order);
    }
}

// The player is at level 3, Open's default. Two separate reasons disable a building: a level or
// quest lock, and a reached limit. Unlocking early lifts only the first, so the building unlocked
// at its limit is still disabled, but without a lock.
TEST_F(KXGUIMarketplaceScreenTest, LocksByLevelQuestAndLimit) {
    struct Case {
        const char* what;
        int minimum;
        std::optional<int> limit;
        int count;
        bool unlocked;
        bool disabled;
        // The level to reach, -1 for a quest, or nothing when no lock is shown. A slot at its
        // limit is disabled and still has nothing here.
        std::optional<int> lock;
        // Whether the slot moves behind the others. Only a reached limit does this; a slot locked
        // by level or quest keeps its place.
        bool behind;
        const char* unlockText;
    };
    const Case cases[] = {
        {"open", 1, std::nullopt, 0, false, false, std::nullopt, false, ""},
        {"above the level", 5, std::nullopt, 0, false, true, 5, false, "Level 5"},
        {"by a quest", -1, std::nullopt, 0, false, true, -1, false, "By quest"},
        {"unlocked early", 5, std::nullopt, 0, true, false, std::nullopt, false, ""},
        {"unlocked at its limit", 5, 1, 1, true, true, std::nullopt, true, ""},
        {"at its limit", 1, 2, 2, false, true, std::nullopt, true, ""},
        {"below its limit", 1, 2, 1, false, false, std::nullopt, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Offer 8 is open in every case and serves as the fixed point against which the place of 7
        // is judged.
        Open({{7}, {8}});
        // Set in each case because TearDown resets the language, and before Slots because the
        // slots take their texts while being set up.
        Language::SetCurrentSheet(
            {{"!!PREFAB_UNLOCKED_AT", "Level {0}"}, {"!!PREFAB_UNLOCKED_AT_QUEST", "By quest"}});
        Building(7, c.minimum, c.limit, c.count);
        Building(8, 1);
        if (c.unlocked) game_->buildingUnlockManager->UnlockBuilding(7);
        auto slots = Slots("buildings");
        ASSERT_EQ(slots.size(), 2u);
        EXPECT_EQ(Order(slots), c.behind ? std::vector<int>({8, 7}) : std::vector<int>({7, 8}));
        // Picks the slot of offer 7, which stands second when it went behind offer 8.
        const KXGUIMarketplaceSlot& slot = *slots[c.behind ? 1 : 0];
        EXPECT_EQ(slot.isDisabled, c.disabled);
        EXPECT_EQ(slot.showLevelLock, c.lock);
        EXPECT_EQ(slot.offer->itemLocked, c.disabled);
        EXPECT_EQ(On(slot, "lock_group"), c.lock.has_value());
        EXPECT_EQ(On(slot, "window_dimmer"), c.lock.has_value());
        EXPECT_EQ(On(slot, "button_group"), !c.disabled);
        // Disabled without a lock means the limit is reached: the placed group then takes the buy
        // button's position, and neither lock nor dimmer is shown.
        EXPECT_EQ(On(slot, "button_placed_group"), c.disabled && !c.lock);
        EXPECT_EQ(On(slot, "unlocks_at_text"), c.lock.has_value());
        if (c.lock) {
            EXPECT_EQ(Text(slot, "unlocks_at_text"), c.unlockText);
        }
        auto* icon = slot.FindChildAs<KXGUIAtlasImage>("icon");
        ASSERT_NE(icon, nullptr);
        // The smaller icon belongs to the lock alone; a slot that is merely at its limit keeps the
        // width of 150.
        EXPECT_EQ(icon->Size().x, c.lock ? 110.0f : 150.0f);
    }
}

// Both are left out when the screen reads the catalog and not when a tab is drawn: the hidden
// offer is missing from offers, and rmt from categories although the sheet lists it.
TEST_F(KXGUIMarketplaceScreenTest, HiddenOffersAndTheRealMoneyCategoryGetNoSlot) {
    OfferRow hidden{2};
    hidden.shown = false;
    Open({{1}, hidden});
    Building(1, 1);
    Building(2, 1);
    EXPECT_EQ(screen_->categories.count("rmt"), 0u);
    EXPECT_EQ(screen_->offers.count(2), 0u);
    EXPECT_EQ(Order(Slots("buildings")), std::vector<int>({1}));
}

// The offset is the number of slots before the target times the slot width: did 3 has two before
// it, so 2 x 2 = 4 units. The first slot needs no scrolling, and a did the tab lacks, such as 99,
// leaves the list at its start.
TEST_F(KXGUIMarketplaceScreenTest, ATargetDidOpensTheTabScrolledToItsSlot) {
    // Ten slots of two units in a window of six: the list scrolls.
    std::vector<OfferRow> rows;
    for (int did = 1; did <= 10; ++did) rows.push_back({did});
    Open(rows);
    for (int did = 1; did <= 10; ++did) Building(did, 1);
    // The expected offsets below hold only for this slot width, so the test stops here if the
    // template's size changes.
    ASSERT_FLOAT_EQ(screen_->GetSlotSize().x, 2.0f);
    struct Case {
        std::optional<int> target;
        std::optional<float> offset;
    };
    const Case cases[] = {
        {3, 4.0f}, {1, std::nullopt}, {99, std::nullopt}, {std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.value_or(-1));
        // The case without a target puts nothing into the session and shows where the list stands
        // by default.
        if (c.target) session_.AddAsyncResponse("target_store_did", *c.target);
        screen_->LoadSlotInfo(Category("buildings"), screen_->region->Marker());
        // The target must be used up by the load, even when no slot has that did, or it would
        // scroll the next tab opened.
        EXPECT_FALSE(session_.CheckAsyncRequest("target_store_did").IsNumber());
        // The load ends at the next refresh of the view: the region then stands scrolled.
        for (int i = 0; i < 4; ++i) engine_->RunFrame();
        const platform::Vector3 min = screen_->region->MinScroll();
        // Scrolling on moves the marker towards negative x, so the offset is subtracted. Ten slots
        // take 20 units and the window 6, so 4 is well within the 14 that can be scrolled.
        EXPECT_NEAR(screen_->region->Marker()->tform()->localPosition().x,
                    c.offset ? min.x - *c.offset : min.x, 1e-4f);
    }
}

// Neither name leads to a tab, for different reasons: "rmt" is in the category sheet but left out
// by the screen, and "quests" is in no sheet at all. Both are expected to log a warning and open
// the first tab.
TEST_F(KXGUIMarketplaceScreenTest, ATargetTabTheBarLacksShowsTheFirstTab) {
    Open({{1, "buildings"}, {101, "specials", -1, 2, false, false, 0, false, true, "resource"}});
    Building(1, 1);
    for (const char* missing : {"rmt", "quests"}) {
        SCOPED_TRACE(missing);
        // Made anew in each round, so the warning found is the one for this name.
        LogCapture log;
        session_.AddAsyncResponse("target_store_tab", std::string(missing));
        // Without a button the tab is taken from the target waiting in the session.
        screen_->BuildTabForButton(nullptr);
        for (int i = 0; i < 3; ++i) engine_->RunFrame();
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                                 std::string("Category ") + missing + " not found in catalog"));
        ASSERT_NE(screen_->currentTab, nullptr);
        EXPECT_EQ(screen_->currentTab->name(), "buildings");
    }
    // The counterpart with a tab that exists. It opens "specials", which shows that the first tab
    // above was a fallback and not simply the tab that was already open.
    session_.AddAsyncResponse("target_store_tab", std::string("specials"));
    screen_->BuildTabForButton(nullptr);
    for (int i = 0; i < 3; ++i) engine_->RunFrame();
    ASSERT_NE(screen_->currentTab, nullptr);
    EXPECT_EQ(screen_->currentTab->name(), "specials");
}

TEST_F(KXGUIMarketplaceScreenTest, BannersAndPrices) {
    // Sale, new and limited are independent flags, so one offer carries all three and has to show
    // all three banners.
    OfferRow sale{1};
    sale.sale = true;
    sale.salePercent = 0.25f;
    sale.isNew = true;
    sale.limited = true;
    OfferRow free{2};
    // A price of 0 means free and is shown as a word without a currency icon; -1 means that the
    // offer has no price in this currency.
    free.gold = 0;
    OfferRow gems{3};
    gems.gold = -1;
    // With gold at -1 the jelly cost is the one the label shows.
    gems.jelly = 7;
    Open({sale, free, gems});
    for (int did : {1, 2, 3}) Building(did, 1);
    Language::SetCurrentSheet({{"!!PREFAB_FREE", "Free"}});
    auto slots = Slots("buildings");
    // The limited offer was placed first, so the two after it stand before it.
    ASSERT_EQ(Order(slots), std::vector<int>({2, 3, 1}));
    // The first offer of the sheet, not of the tab: being limited and placed first, it ends up
    // last, at index 2.
    const KXGUIMarketplaceSlot& first = *slots[2];
    for (const char* banner : {"sale_group", "new_item_group", "limited_item_group"})
        EXPECT_TRUE(On(first, banner)) << banner;
    EXPECT_EQ(Text(first, "sale_percent_text"), "25 %");
    EXPECT_EQ(Text(first, "price_label"), "100");
    EXPECT_EQ(Text(*slots[0], "price_label"), "Free");
    EXPECT_FALSE(On(*slots[0], "purchase_icon"));
    EXPECT_FALSE(On(*slots[0], "sale_group"));
    EXPECT_EQ(Text(*slots[1], "price_label"), "7");
    EXPECT_TRUE(On(first, "purchase_icon"));
}

// A real-money price shows what follows its last "$", with the currency sign of the device's
// country.
TEST_F(KXGUIMarketplaceScreenTest, RealMoneyPricesShowTheSignOfTheDeviceCountry) {
    // Supplies the screen, resources and entities the slot needs. The building offer itself plays
    // no part, as RealMoneySlot brings its own.
    Open({{1}});
    for (const char* frame :
         {"CurrencySymbol.png", "CurrencySymbol_Pound.png", "CurrencySymbol_Peso.png"})
        AddFrame(frame, 20, 20);
    // Offline the slot would show its disabled look, and there would be no price to read.
    Reachable(true);
    struct Case {
        // The store's own text. Only a "$" cuts it: "$1$2.50" leaves "2.50", while "£0.79" has
        // none and stays whole, with the pound icon beside it.
        const char* price;
        // Letter case does not matter, as "GB" and "gb" give the same sign. A country without a
        // sign of its own can get the plain one, as DE does, or no icon at all, as RU does.
        const char* country;
        const char* shown;
        const char* sign;
    };
    const Case cases[] = {
        {"US$0.99", "US", "0.99", "CurrencySymbol.png"},
        {"$1$2.50", "US", "2.50", "CurrencySymbol.png"},
        {"£0.79", "GB", "£0.79", "CurrencySymbol_Pound.png"},
        {"£0.79", "gb", "£0.79", "CurrencySymbol_Pound.png"},
        {"MX$17.00", "ME", "17.00", "CurrencySymbol_Peso.png"},
        {"79 RUB", "RU", "79 RUB", "<hidden>"},
        {"0,99 EUR", "DE", "0,99 EUR", "CurrencySymbol.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " in " + c.country);
        // Comes before the new answer, so that nothing kept from the previous case's country
        // decides this one.
        Language::Reset();
        platform::PhonePlugin::SetAnswer(Language::kPluginClass, "GetDeviceCountry",
                                         std::string(c.country));
        Store(true, "gems_small", c.price);
        auto slot = RealMoneySlot("gems_small");
        EXPECT_FALSE(slot->isDisabled);
        EXPECT_TRUE(On(*slot, "button_group"));
        EXPECT_EQ(Text(*slot, "price_label"), c.shown);
        EXPECT_EQ(FrameOf(*slot, "purchase_icon"), c.sign);
    }
}

// Offline, or without the store's product, a real-money slot shows the disabled button; with
// real money on it reads offline and a tap raises the offline alert.
TEST_F(KXGUIMarketplaceScreenTest, RealMoneyOfflineShowsTheOfflineLookAndAlertsOnTap) {
    Open({{1}});
    struct Case {
        const char* what;
        bool online;
        bool rmtEnabled;
        // The slot is enabled only if the store has a product of this code. "gems_huge" has none,
        // so it looks offline although the network is up.
        const char* code;
        bool disabled;
        // With real money off the button is disabled too, but its label stays empty and a tap
        // raises no alert.
        const char* disabledLabel;
        size_t alerts;
    };
    const Case cases[] = {
        {"online with its product", true, true, "gems_small", false, "", 0},
        {"offline, real money on", false, true, "gems_small", true, "Offline", 1},
        {"a code the store lacks", true, true, "gems_huge", true, "Offline", 1},
        {"offline, real money off", false, false, "gems_small", true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Language::SetCurrentSheet({{"!!PREFAB_OFFLINE", "Offline"},
                                   {"!!IAP_OFFLINE_TITLE", "No connection"},
                                   {"!!IAP_OFFLINE_TEXT", "The store cannot be reached."}});
        // Clears the alerts of the case before, so the count below belongs to this tap alone.
        platform::NativeAlert::Reset();
        Reachable(c.online);
        Store(c.rmtEnabled, "gems_small", "US$0.99");
        auto slot = RealMoneySlot(c.code);
        EXPECT_EQ(slot->isDisabled, c.disabled);
        EXPECT_EQ(On(*slot, "button_group"), !c.disabled);
        EXPECT_EQ(On(*slot, "button_disabled_group"), c.disabled);
        EXPECT_FALSE(On(*slot, "button_placed_group"));
        EXPECT_FALSE(On(*slot, "lock_group"));
        EXPECT_FALSE(On(*slot, "window_dimmer"));
        // An enabled slot does not show the disabled button, so there is nothing to tap.
        if (!c.disabled) continue;
        EXPECT_EQ(Text(*slot, "button_label_disabled"), c.disabledLabel);
        auto tapped = std::dynamic_pointer_cast<KXGUIButton>(slot->FindChild("button_disabled"));
        ASSERT_NE(tapped, nullptr);
        // The disabled look has a button of its own that still answers taps; this is how the
        // player gets the offline alert.
        tapped->MockClick();
        const auto alerts = platform::NativeAlert::Requests();
        // Stops the test on a wrong count, so alerts[0] is read only when there is one.
        ASSERT_EQ(alerts.size(), c.alerts);
        if (c.alerts) {
            EXPECT_EQ(alerts[0].title, "No connection");
        }
    }
}

// A costume's look: owned wins over everything; otherwise its criteria, each set one replacing
// the verdict before it and the quests deciding alone, or a store lock by the backend, lock it.
// A costume that sets no criterion is open.
TEST_F(KXGUIMarketplaceScreenTest, CostumeLooksFollowOwnershipThenTheUnlockCriteria) {
    // Must be filled before Open, which adds the sheet only if there is one. A criterion of -1 is
    // not set. At level 3, a level of 2 is reached and a level of 5 is not; 304 pairs an unmet
    // level with quest 900, and 305 a met level with quest 901 in the second quest column.
    costumeSheet_ =
        "i_id,i_did,i_unit did,i_wishtable did,s_costume name,s_costume prefab,s_texture,"
        "s_portait,s_material,i_unlock criteria level,i_unlock criteria asset did,"
        "i_unlock criteria quest 1,i_unlock criteria quest 2,s_unlock criteria text,"
        "s_unlock criteria quest description 1,s_unlock criteria quest description 2,"
        "i_hidden until unlocked,i_default costume\n"
        "i,i,i,i,s,s,s,s,s,i,i,i,i,s,s,s,i,i\n"
        "0,301,201,-1,Apron,n/a,n/a,n/a,n/a,-1,-1,-1,-1,n/a,n/a,n/a,0,0\n"
        "1,302,201,-1,Cap,n/a,n/a,n/a,n/a,2,-1,-1,-1,n/a,n/a,n/a,0,0\n"
        "2,303,201,-1,Crown,n/a,n/a,n/a,n/a,5,-1,-1,-1,n/a,n/a,n/a,0,0\n"
        "3,304,201,-1,Sash,n/a,n/a,n/a,n/a,5,-1,900,-1,n/a,n/a,n/a,0,0\n"
        "4,305,201,-1,Scarf,n/a,n/a,n/a,n/a,1,-1,-1,901,n/a,n/a,n/a,0,0\n"
        "5,306,201,-1,Cloak,n/a,n/a,n/a,n/a,1,-1,-1,-1,n/a,n/a,n/a,0,0\n";
    std::vector<OfferRow> rows;
    for (int did = 301; did <= 306; ++did) rows.push_back({did, "specials", -1, 10});
    for (OfferRow& row : rows) row.type = "costume";
    Open(rows);
    Language::SetCurrentSheet(
        {{"!!PREFAB_UNLOCKED_AT_QUEST", "By quest"}, {"!!PREFAB_ALREADY_OWNED", "Owned"}});
    game_->questManager = std::make_shared<QuestManager>();
    // Quest 900 has a completion time and so counts as completed. Quest 901 is not registered,
    // which leaves the costume that waits for it locked.
    game_->questManager->RegisterQuest(
        *game_, Quest::FromDict(Json::Parse(R"({"did": 900, "conditions":)"
                                            R"( {"met_start_condition_ids": []},)"
                                            R"( "completion_time": 9})")
                                    .AsDictionary()));
    // Exactly one look applies at a time, so each case checks that the groups of the other two are
    // off.
    enum Look { OWNED, LOCKED, OPEN };
    struct Case {
        const char* what;
        int did;
        bool owned;
        bool storeLocked;
        Look look;
    };
    const Case cases[] = {
        {"no criterion set", 301, false, false, OPEN},
        {"its level reached", 302, false, false, OPEN},
        {"its level not reached", 303, false, false, LOCKED},
        {"owned, its level not reached", 303, true, false, OWNED},
        {"level not reached, its quest completed", 304, false, false, OPEN},
        {"level reached, its quest not completed", 305, false, false, LOCKED},
        {"its level reached, locked in the store", 306, false, true, LOCKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one game, so ownership and the store lock are set or cleared each time;
        // otherwise an earlier case could decide a later one.
        if (c.owned)
            game_->costumeManager->UnlockCostume(c.did);
        else
            game_->costumeManager->RemoveCostume(c.did);
        if (c.storeLocked)
            game_->costumeManager->LockCostumeInStore(c.did);
        else
            game_->costumeManager->UnLockCostumeInStore(c.did);
        const auto slots = Slots("specials");
        // Searched by did, because a slot's place in the tab is not what this test is about.
        auto found = std::find_if(slots.begin(), slots.end(),
                                  [&c](const auto& s) { return s->offer->identity == c.did; });
        ASSERT_NE(found, slots.end());
        const KXGUIMarketplaceSlot& slot = **found;
        EXPECT_EQ(On(slot, "button_placed_group"), c.look == OWNED);
        EXPECT_EQ(On(slot, "button_group"), c.look == OPEN);
        EXPECT_EQ(On(slot, "lock_group"), c.look == LOCKED);
        // A locked costume shows the disabled button, unlike a building at its limit, which shows
        // the placed group.
        EXPECT_EQ(On(slot, "button_disabled_group"), c.look == LOCKED);
        EXPECT_EQ(On(slot, "unlocks_at_text"), c.look == LOCKED);
        if (c.look == LOCKED) {
            // The quest text appears for every locked costume here, including 303, which only
            // lacks the level, and 306, which is locked in the store.
            EXPECT_EQ(Text(slot, "unlocks_at_text"), "By quest");
        }
        EXPECT_EQ(On(slot, "description_label"), c.look != LOCKED);
        // The text is written whatever the look is; whether the player sees it depends on the
        // placed group alone.
        EXPECT_EQ(Text(slot, "button_label_placed"), "Owned");
    }
}

TEST_F(KXGUIMarketplaceScreenTest, TheBuyButtonReportsItsOffer) {
    Open({{1}});
    Building(1, 1);
    std::vector<int> tapped;
    // Listens on the screen's own event, which LoadSlotInfo passes on to the slots, so the click
    // is followed from the button through the slot to the screen.
    screen_->OfferClickedEvent.AddListener(EventDispatcher<KXMarketOffer*>::ListenerType::Keyed(
        this, [&tapped](KXMarketOffer* offer) { tapped.push_back(offer->identity); }));
    auto slots = Slots("buildings");
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_TRUE(slots[0]->SetupComplete());
    // The object's name carries the did and not the position in the tab.
    EXPECT_EQ(slots[0]->name(), "Slot_1");
    slots[0]->button->MockClick();
    EXPECT_EQ(tapped, std::vector<int>({1}));
}

// The rewarded video is sold by no store: online its tab slot is the advert's, enabled, and a
// tap on it reaches the store mode.
TEST_F(KXGUIMarketplaceScreenTest, TheRewardedVideoIsOfferedAsAnAdvertThoughNoStoreSellsIt) {
    // Neither gold nor jelly is set, so the label cannot fall back on a price.
    Open({{910, "specials", -1, -1}});
    Language::SetCurrentSheet({{"!!REWARDADS_ID001_TEXT01", "Watch"}});
    Reachable(true);
    // The store is reachable but sells only "gems_small". An ordinary real-money offer with
    // another code would show as offline here.
    Store(true, "gems_small", "US$0.99");
    // The offer is changed after loading and before Slots, so the new slots are set up from the
    // changed type and code.
    screen_->offers.at(910)->type = "rmt";
    screen_->offers.at(910)->innerOffer = KXMarketOffer::REWARDED_VIDEO_CODE;
    std::vector<int> tapped;
    screen_->OfferClickedEvent.AddListener(EventDispatcher<KXMarketOffer*>::ListenerType::Keyed(
        this, [&tapped](KXMarketOffer* offer) { tapped.push_back(offer->identity); }));
    const auto slots = Slots("specials");
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_FALSE(slots[0]->isDisabled);
    EXPECT_TRUE(On(*slots[0], "button_group"));
    EXPECT_FALSE(On(*slots[0], "button_disabled_group"));
    // The advert's text takes the place of the price, and with no currency involved the icon is
    // hidden.
    EXPECT_EQ(Text(*slots[0], "price_label"), "Watch");
    EXPECT_FALSE(On(*slots[0], "purchase_icon"));
    slots[0]->button->MockClick();
    EXPECT_EQ(tapped, std::vector<int>({910}));
}

std::vector<int> Dids(const KXGUIMarketplaceScreen::StoreImpression& impression) {
    std::vector<int> dids;
    for (const auto& offer : impression.m_pOffers) dids.push_back(offer->identity);
    return dids;
}

// An impression is the set of offers in view together with the time they stayed there. The test
// follows one visit: the first view, the same view again, a scrolled view, and the closing that
// reports them together.
TEST_F(KXGUIMarketplaceScreenTest, ImpressionsCollectWhatWasSeenAndHowLongAndGoOutOnce) {
    AnalyticsRecord record(false);
    std::vector<OfferRow> rows;
    for (int did = 1; did <= 10; ++did) rows.push_back({did});
    Open(rows);
    for (int did = 1; did <= 10; ++did) Building(did, 1);
    // Gives the tab time to build and the first impression time to be taken and to gather some
    // duration.
    for (int i = 0; i < 6; ++i) engine_->RunFrame();
    // The first tab's first three slots fill the window: one impression, timed every frame since.
    ASSERT_EQ(screen_->m_pStoreImpressions.size(), 1u);
    EXPECT_EQ(Dids(*screen_->m_pStoreImpressions[0]), std::vector<int>({1, 2, 3}));
    EXPECT_FALSE(screen_->m_bImpressionScheduled);
    // Kept as the starting point, so the growth measured below does not depend on how many frames
    // the opening took.
    const float seen = screen_->m_pStoreImpressions[0]->m_fTimeDelta;
    EXPECT_GT(seen, 0.0f);

    // The same view again adds none; its time goes on growing.
    EXPECT_FALSE(screen_->AddStoreImpression());
    for (int i = 0; i < 3; ++i) engine_->RunFrame();
    ASSERT_EQ(screen_->m_pStoreImpressions.size(), 1u);
    // Three frames of 0.1 seconds each. The time goes to the existing impression although the call
    // above added none.
    EXPECT_NEAR(screen_->m_pStoreImpressions[0]->m_fTimeDelta, seen + 0.3f, 1e-4f);

    // Scrolled on by three slots: a second impression becomes the current one.
    const platform::Vector3 min = screen_->region->MinScroll();
    // Three slots of 2 units are 6 units, and the list scrolls towards negative x, so offers 4 to
    // 6 fill the window.
    screen_->region->SetScroll(platform::Vector3(min.x - 6.0f, min.y, min.z));
    for (int i = 0; i < 6; ++i) engine_->RunFrame();
    // True means that this call added the impression; the frames before it only let the scrolled
    // list settle.
    EXPECT_TRUE(screen_->AddStoreImpression());
    ASSERT_EQ(screen_->m_pStoreImpressions.size(), 2u);
    EXPECT_EQ(Dids(*screen_->m_pStoreImpressions[1]), std::vector<int>({4, 5, 6}));
    EXPECT_EQ(screen_->m_nStoreImpressionIndex, 1);

    // Leaving the screen sends the impressions and empties the list, and the index returns to -1,
    // which means there is no current one.
    screen_->Deactivate();
    EXPECT_TRUE(screen_->m_pStoreImpressions.empty());
    EXPECT_EQ(screen_->m_nStoreImpressionIndex, -1);
    int sent = 0;
    for (const std::string& stat : record.Stats())
        if (stat.rfind("store_item_impressions", 0) == 0) ++sent;
    // Both impressions go out in one event, not one each.
    EXPECT_EQ(sent, 1);
    auto stat = record.LastStat("store_item_impressions");
    ASSERT_NE(stat, nullptr);
    const std::string text = AnalyticsRecord::Compact(*stat);
    // The first and last offer of each view, which shows that the single event covers both
    // impressions.
    for (const char* name : {"test_1", "test_3", "test_4", "test_6"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
}

TEST_F(KXGUIMarketplaceScreenTest, APictureOutsideTheAssetRootIsRefusedForThePortrait) {
    Open({{1}});
    Building(1, 1);
    auto slots = Slots("buildings");
    ASSERT_EQ(slots.size(), 1u);
    // Three ways for a path to leave the root: parent steps at its start, an absolute path, and
    // parent steps written with backslashes in the middle.
    for (const char* path : {"../../etc/passwd", "/etc/passwd", "Textures/a\\..\\b"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        slots[0]->offer->texture = std::string(path);
        // Setting up a slot that was already set up makes it read the changed picture. The event
        // and the store are null because nothing is clicked or bought.
        slots[0]->Setup(nullptr, slots[0]->offer, nullptr, platform::Vector3(), false, std::nullopt,
                        resources_.get(), game_->entities.get(), nullptr, &session_, nullptr,
                        false);
        for (int i = 0; i < 4; ++i) engine_->RunFrame();
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                                 std::string("Store offer picture refused, it leaves the asset "
                                             "root: ") +
                                     path));
        // A refused picture must not hold up the slot: the rest of its set-up still comes to an
        // end.
        EXPECT_TRUE(slots[0]->SetupComplete());
    }
}

}  // namespace
}  // namespace town::test
