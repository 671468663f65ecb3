// The vendor window over small test templates and a stall's offers: badges, empty slots, the
// special slot, the price forms, the first and the cached selection, and the empty-slot tap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "economy/vending/VendingDecorator.h"
#include "economy/vending/VendingManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/vending/KXGUIVendorScreen.h"
#include "gui/screens/vending/KXGUIVendorSlot.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "session/AndroidBack.h"
#include "session/Session.h"
#include "support/EntityManagerStateGuard.h"
#include "support/LogCapture.h"
#include "support/QualitySettingsState.h"
#include "support/RecordingSounds.h"
#include "support/ResourceFixture.h"
#include "support/ScopedService.h"
#include "support/TestStates.h"
#include "support/WorldBlueprints.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town::test {
namespace {

constexpr float kIconZ = -0.2f;

std::string Picture(const std::string& name, const std::string& extra = "") {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "ZNAtlasSprite", "fields": {"size": [76, 40]}},)"
           R"( {"type": "KXGUIAtlasImage"}])" +
           extra + "}";
}
std::string Label(const std::string& name) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "ZNTextSprite", "fields": {"text": "", "size": [20, 20]}},)"
           R"( {"type": "KXGUILabel"}]})";
}
std::string Button(const std::string& name) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "ZNAtlasSprite", "fields": {"size": [90, 90]}},)"
           R"( {"type": "ZN2DRectangle", "fields": {"size": [90, 90]}}, {"type": "TapButton"},)"
           R"( {"type": "KXGUIAtlasButton"}]})";
}
// A slot's children; the icon sits at depth kIconZ in the template.
std::string SlotChildren() {
    return Picture("selection_starburst") + "," + Button("slot_background") + "," +
           Label("quantity_label") + "," + Picture("quantity_circle") + "," +
           Picture("icon", R"(, "transform": {"position": [0, 0, -0.2]})") + "," +
           Picture("locked_mask");
}
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(TOWN_SOURCE_DIR) + "/tests/economy/fixtures/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stall "stall" of vendor 1 (coloured) is selected; its offers are set by each test.
class KXGUIVendorScreenTest : public ResourceFixture {
  protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        platform::Screen::SetResolution(1280, 720);
        WriteResource("Prefabs/GUI/Widgets/VendorSlot.template",
                      R"({"name": "VendorSlot", "components": [{"type": "KXGUIVendorSlot"}],)"
                      R"( "children": [)" +
                          SlotChildren() + "]}");
        std::string children;
        for (const char* b : {"close", "TouchableBackground", "buy_button", "skip_button"})
            children += Button(b) + ",";
        for (const char* l : {"item_description_label", "item_name_label", "item_cost_label",
                              "stock_label", "restock_timer_label", "buy_label"})
            children += Label(l) + ",";
        children += Picture("item_icon") + "," + Picture("item_cost_icon") + ",";
        children += R"({"name": "slot_marker", "components": [{"type": "KXGUIElement"}]},)";
        children += R"({"name": "description_group", "components": [{"type": "KXGUIElement"}]},)";
        children +=
            R"({"name": "iod_slot", "components": [{"type": "KXGUIVendorSlot"}], "children": [)" +
            SlotChildren() + "]}";
        WriteResource("Prefabs/GUI/Screens/VendorScreen.template",
                      R"({"name": "VendorScreen", "components": [{"type": "KXGUIVendorScreen"}],)"
                      R"( "children": [)" +
                          children + "]}");
        temp_.Write("content/StreamingAssets/Spreadsheets/Vendors.csv", Fixture("Vendors.csv"));
        temp_.Write("content/StreamingAssets/Spreadsheets/VendingStock.csv",
                    Fixture("VendingStock.csv"));
        temp_.Write(
            "content/StreamingAssets/Spreadsheets/Database_LookUp.csv",
            "s_name,s_file\nname,file\nVendors,Vendors.csv\nVendingStock,VendingStock.csv\n");
        MVUtils::Init();
        db_.Initialize();
        ASSERT_TRUE(db_.LoadDatabaseFromCSV("Database_LookUp.csv"));
        GUIMainView::GetInstance();
        RunFrames(1);
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::Standard);

        game_->vendingManager = std::make_shared<VendingManager>(db_);
        game_->entities = std::make_shared<EntityManager>();
        game_->simulation = world_;
        auto blueprint = WorldBlueprints::Make(EntityType::BUILDING, 20, machine_, idle_,
                                               {{"vendor_id", 1}}, {{"restock_time", 0}});
        EntityPtr stall = WorldBlueprints::Entity(blueprint, "stall");
        game_->entities->entities[Identity("stall")] = stall;
        auto simulated = std::make_shared<Simulated>(*world_, stall, platform::Vector2());
        world_->AddSimulated(simulated);
        game_->selected = simulated.get();
        session_.SetTheGame(game_);
    }
    void TearDown() override {
        while (AndroidBack::getInstance()->Height() > 0) AndroidBack::getInstance()->pop();
        KXUIBuilder::ClearScreenCache();
        session_.SetTheGame(nullptr);
        game_->selected = nullptr;
        quality_.Restore();
        ResourceFixture::TearDown();
        platform::Screen::Reset();
    }
    // Offers as saved: general slot -> (stock did, remaining, cost JSON).
    struct Offer {
        int32_t slot;
        int32_t stock;
        int32_t remaining;
        const char* cost;
    };
    void Offers(std::vector<Offer> general, std::optional<Offer> special) {
        auto table = [](const std::vector<Offer>& offers, bool isSpecial) {
            std::string json = "{";
            for (const Offer& o : offers) {
                if (json.size() > 1) json += ",";
                json += "\"" + std::to_string(o.slot) +
                        "\":{\"slot_id\":" + std::to_string(o.slot) +
                        ",\"stock_id\":" + std::to_string(o.stock) +
                        ",\"remaining\":" + std::to_string(o.remaining) + ",\"cost\":" + o.cost +
                        ",\"special\":" + (isSpecial ? "true" : "false") + "}";
            }
            return Json::Parse(json + "}").AsDictionary();
        };
        game_->vendingManager->LoadVendorInstances(
            Identity("stall"), table(general, false),
            table(special ? std::vector<Offer>{*special} : std::vector<Offer>{}, true));
    }
    std::shared_ptr<KXGUIVendorScreen> Open() {
        bought_.clear();
        return KXUIBuilder::MakeAndPushVendorUI(
            &session_, nullptr, [] {},
            [this](std::shared_ptr<VendingInstance> offer) { bought_.push_back(offer); }, [] {},
            game_->vendingManager->GetVendorDefinition(1), {}, nullptr, nullptr, {}, nullptr);
    }
    static std::string Text(const KXGUIElement* label) {
        auto* l = dynamic_cast<const KXGUILabel*>(label);
        return l ? const_cast<KXGUILabel*>(l)->Text() : "<none>";
    }

    test::EntityManagerStateGuard registry_;
    QualitySettingsState quality_;
    DatabaseManager db_;
    StateActionPtr idle_ = std::make_shared<test::WaitingState>("idle");
    StateActionMachinePtr machine_ = WorldBlueprints::Machine({idle_});
    std::shared_ptr<Simulation> world_ = std::make_shared<Simulation>();
    std::shared_ptr<Game> game_ = std::make_shared<Game>();
    Session session_;
    std::vector<std::shared_ptr<VendingInstance>> bought_;
};

TEST_F(KXGUIVendorScreenTest, SlotsShowBadgesEmptinessAndTheSpecialOfferAsTheirOffersSay) {
    // Slot 0 holds 3, slot 1 one, slot 2 none; slots 3.. lie beyond the vendor's offers.
    const struct {
        const char* name;
        bool withSpecial;
        int32_t slot;
        bool badge;
        bool empty;
        bool mask;
        bool background;
    } rows[] = {
        // name, special offer, slot, badge, empty, mask shown, background shown
        {"three left", true, 0, true, false, false, true},
        {"one left", true, 1, false, false, false, true},
        {"sold out", true, 2, false, true, true, true},
        {"beyond the offers", true, 3, false, true, true, true},
        {"special stocked", true, 12, false, false, false, true},
        {"no special offer", false, 12, false, true, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Offers(
            {{0, 501, 3, R"({"3":20})"}, {1, 502, 1, R"({"3":10})"}, {2, 501, 0, R"({"3":5})"}},
            row.withSpecial ? std::optional<Offer>(Offer{0, 502, 1, R"({"2":2})"}) : std::nullopt);
        auto screen = Open();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->slotRefs.size(), 13u);
        KXGUIVendorSlot* slot = screen->slotRefs[row.slot];
        EXPECT_EQ(slot->Empty(), row.empty);
        EXPECT_EQ(slot->quantityCircle->Visible(), row.badge);
        EXPECT_EQ(slot->lockedMask->Visible(), row.mask);
        EXPECT_EQ(slot->slotBackground->Visible(), row.background);
        if (row.slot < 12) {
            // A sold-out picture sinks behind the frame, a stocked one comes forward.
            EXPECT_FLOAT_EQ(slot->itemIcon->tform()->localPosition().z,
                            kIconZ + (row.empty ? 0.04f : -0.04f));
        }
        KXUIBuilder::ReleaseTopScreen();
    }
}

TEST_F(KXGUIVendorScreenTest, ASoldOutSpecialOfferHidesItsBackground) {
    Offers({{0, 501, 3, R"({"3":20})"}}, Offer{0, 502, 0, R"({"2":2})"});
    auto screen = Open();
    ASSERT_NE(screen, nullptr);
    KXGUIVendorSlot* special = screen->slotRefs.back();
    EXPECT_TRUE(special->IsSpecial());
    EXPECT_TRUE(special->Empty());
    EXPECT_FALSE(special->slotBackground->Visible());
    EXPECT_TRUE(special->lockedMask->Visible());
}

TEST_F(KXGUIVendorScreenTest, ThePriceShowsGoldElseJellyElseFree) {
    const struct {
        const char* cost;
        const char* shown;
    } rows[] = {
        {R"({"3":20,"2":4})", "20"},
        {R"({"2":4})", "4"},
        {R"({})", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cost);
        Offers({{0, 501, 3, row.cost}}, std::nullopt);
        auto screen = Open();
        ASSERT_NE(screen, nullptr);
        const std::string shown =
            std::string(row.cost) == "{}" ? Language::Get("!!PREFAB_FREE") : row.shown;
        EXPECT_EQ(Text(screen->itemCost), shown);
        KXUIBuilder::ReleaseTopScreen();
    }
}

TEST_F(KXGUIVendorScreenTest, TheFirstVisitSelectsSlotZeroOnlyWhenStocked) {
    const struct {
        const char* name;
        int32_t remaining;
        bool described;
    } rows[] = {{"stocked", 2, true}, {"sold out", 0, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        KXUIBuilder::ClearScreenCache();
        Offers({{0, 501, row.remaining, R"({"3":20})"}, {1, 502, 2, R"({"3":10})"}}, std::nullopt);
        auto screen = Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->lastSelectedSlot != nullptr, row.described);
        EXPECT_EQ(screen->descriptionGroup->IsActive(), row.described);
        EXPECT_EQ(screen->slotRefs[0]->selectionStarburst->Visible(), row.described);
        KXUIBuilder::ReleaseTopScreen();
    }
}

TEST_F(KXGUIVendorScreenTest, AnOfferSellingOutKeepsItsDescriptionButLosesItsHighlight) {
    Offers({{0, 501, 1, R"({"3":20})"}}, std::nullopt);
    auto screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->lastSelectedSlot, screen->slotRefs[0]);
    game_->vendingManager->GetVendingInstance(Identity("stall"), 0)->remaining = 0;
    screen->UpdateVendingInstanceSlots(&session_);
    EXPECT_TRUE(screen->slotRefs[0]->Empty());
    EXPECT_FALSE(screen->slotRefs[0]->selectionStarburst->Visible());
    EXPECT_TRUE(screen->descriptionGroup->IsActive());
    EXPECT_EQ(Text(screen->itemName), "Bread");
}

TEST_F(KXGUIVendorScreenTest, ACachedReopenKeepsTheSelectionByIdAndBuysItsOffer) {
    Offers({{0, 501, 3, R"({"3":20})"}, {1, 502, 2, R"({"3":10})"}}, std::nullopt);
    ScopedService<SoundService> heard(std::make_unique<RecordingSounds>(nullptr));
    auto screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->slotRefs[1]->slotBackground->MockClick();
    EXPECT_EQ(screen->lastSelectedSlotID, 1);
    KXUIBuilder::ReleaseTopScreen();
    auto again = Open();
    ASSERT_EQ(again, screen);
    ASSERT_NE(again->lastSelectedSlot, nullptr);
    EXPECT_EQ(again->lastSelectedSlot->SlotID(), 1);
    auto buy = std::dynamic_pointer_cast<KXGUIButton>(again->FindChild("buy_button"));
    ASSERT_NE(buy, nullptr);
    buy->MockClick();
    ASSERT_EQ(bought_.size(), 1u);
    EXPECT_EQ(bought_[0]->slotId, 1);
}

TEST_F(KXGUIVendorScreenTest, TappingAnEmptySlotPlaysErrorAndKeepsTheSelection) {
    Offers({{0, 501, 3, R"({"3":20})"}, {1, 502, 0, R"({"3":10})"}},
           Offer{0, 502, 1, R"({"2":2})"});
    std::vector<std::string> sounds;
    ScopedService<SoundService> heard(std::make_unique<RecordingSounds>(
        [&sounds](const std::string& id, float) { sounds.push_back(id); }));
    auto screen = Open();
    ASSERT_NE(screen, nullptr);
    // Slot 1 is sold out, slot 5 lies beyond the offers: neither sells the special offer.
    for (int32_t id : {1, 5}) {
        sounds.clear();
        screen->slotRefs[id]->slotBackground->MockClick();
        EXPECT_EQ(sounds, std::vector<std::string>{"Error"});
        EXPECT_EQ(screen->lastSelectedSlotID, 0);
    }
    sounds.clear();
    screen->slotRefs.back()->slotBackground->MockClick();
    EXPECT_EQ(sounds, std::vector<std::string>{"HighlightItem"});
    EXPECT_EQ(screen->lastSelectedSlot, screen->slotRefs.back());
}

TEST_F(KXGUIVendorScreenTest, ARestockTimeAlreadyPassedShowsZeroSeconds) {
    Offers({{0, 501, 3, R"({"3":20})"}}, std::nullopt);
    auto screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->vendingEntity->SetRestockTime(1);
    screen->Update();
    EXPECT_EQ(Text(screen->restockTimer), "0s");
}

TEST_F(KXGUIVendorScreenTest, AVendorWithoutAColourWarnsAndKeepsTheTemplateColours) {
    Offers({{0, 501, 3, R"({"3":20})"}}, std::nullopt);
    auto plain = std::make_shared<VendorDefinition>();
    plain->did = 9;
    LogCapture logs;
    auto screen = KXUIBuilder::MakeAndPushVendorUI(
        &session_, nullptr, [] {}, nullptr, [] {}, plain, {}, nullptr, nullptr, {}, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning,
                              "VendorDefinition 9 does not have a background.color defined"));
}

}  // namespace
}  // namespace town::test
