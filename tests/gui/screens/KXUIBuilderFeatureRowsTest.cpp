// The screen builder's rows of the quest, dialog-queue, store, window, inventory, credits and
// debug screens over small test templates: the asset each makes, whether it is cached, pushed
// or added under a parent, the back key, and which handler each named child runs.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/crafting/CraftingCookbook.h"
#include "foundation/CommonUtils.h"
#include "foundation/Json.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/chat/KXGUICharacterDialog.h"
#include "gui/screens/chat/KXGUIMoveInDialog.h"
#include "gui/screens/crafting/KXGUICraftingScreen.h"
#include "gui/screens/crafting/KXGUICraftingSlot.h"
#include "gui/screens/dailybonus/KXGUIDailyBonusDialog.h"
#include "gui/screens/events/KXGUICommunityEventScreen.h"
#include "gui/screens/inventory/KXGUIInventoryScreen.h"
#include "gui/screens/levelup/KXGUILevelUpScreen.h"
#include "gui/screens/menus/KXGUICreditsScreen.h"
#include "gui/screens/menus/KXGUIDebugScreen.h"
#include "gui/screens/quests/KXGUIAutoQuestCompleteDialog.h"
#include "gui/screens/quests/KXGUIAutoQuestStatusDialog.h"
#include "gui/screens/quests/KXGUIChunkQuestDialog.h"
#include "gui/screens/quests/KXGUIQuestDialog.h"
#include "gui/screens/quests/KXGUIQuestLineDialog.h"
#include "gui/screens/residents/KXGUICharacterBusyScreen.h"
#include "gui/screens/residents/KXGUICharacterIdleScreen.h"
#include "gui/screens/seasonalgames/KXGUIQuibblyGamesDialog.h"
#include "gui/screens/smalldialogs/KXGUIExplanationDialog.h"
#include "gui/screens/smalldialogs/KXGUIFoundItemScreen.h"
#include "gui/screens/smalldialogs/KXGUIProgressDialog.h"
#include "gui/screens/smalldialogs/KXGUIRateMeDialog.h"
#include "gui/screens/store/KXGUIMarketplaceScreen.h"
#include "gui/screens/vending/KXGUIVendorScreen.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/ToolkitComponents.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "quests/QuestDefinition.h"
#include "session/AndroidBack.h"
#include "session/Session.h"
#include "support/MainViewFixture.h"
#include "support/QualitySettingsState.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using Handler = KXUIBuilder::Handler;

// A HUD that only notes whether the builder slid it out; it binds no template elements.
class RecordingHud : public KXGUIStandardScreen {
  public:
    // Calls the grandparent's Awake and passes over KXGUIStandardScreen's own, so the HUD can be
    // made as a bare object without the children of a real HUD template.
    void Awake() override { KXGUIScreen::Awake(); }
    void OnEnable() override {}
    // Only notes the last value. The rows read it to tell whether a builder call turned the HUD
    // off.
    void EnableUI(bool enable) override { uiEnabled = enable; }
    bool uiEnabled = true;
};
using Wires = std::map<std::string, std::string>;

// The debug screen's buttons, in the order of MakeAndParentDebugUI's handlers.
const std::vector<std::string> kDebugButtons = {"framerate_counter",
                                                "free_edit_button",
                                                "save_free_edit_button",
                                                "toggle_hit_boxes_button",
                                                "toggle_footprints_button",
                                                "toggle_expansion_borders_button",
                                                "add_money_button",
                                                "add_JJ_button",
                                                "add_special_currency_button",
                                                "add_foods_button",
                                                "toggle_rmt_button",
                                                "delete_server_game_button",
                                                "reset_community_event_items_button",
                                                "toggle_free_camera",
                                                "complete_all_quests",
                                                "level_up",
                                                "log_dump",
                                                "unlock_decos",
                                                "add_hour_sim_button",
                                                "increment_daily_bonus",
                                                "fast_forward",
                                                "add_level_button",
                                                "reset_device_id"};
// Every template has these buttons; a row wires some of them.
const std::vector<std::string> kButtons = {
    "close", "TouchableBackground", "okay", "done", "accept_button", "buy_button", "skip_button"};

// Runs the builder over templates written to a temporary content folder. WriteScreen puts a
// template there, a test makes the screen through KXUIBuilder, and Taps clicks its buttons to
// learn which of the handlers made by H each one runs.
class KXUIBuilderFeatureRowsTest : public MainViewFixture {
  protected:
    void SetUp() override {
        // Folders and loaded resources are state of the whole process. The content folder is
        // pointed at the temporary one and the resources are cleared before anything is loaded, so
        // that a template left from another test cannot stand in for one written here.
        platform::Folders::Reset();
        platform::Folders::SetContentFolder(temp_.Join("content"));
        platform::Resources::Clear();
        ToolkitComponents::Register();
        MainViewFixture::SetUp();
        // The current levels are shared by the whole program, so TearDown calls quality_.Restore()
        // after the test.
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::High);
        parent_ = MakeUnderView<KXGUIScreen>("parent");
        hud_ = MakeUnderView<RecordingHud>("hud");
        // Offers the HUD to code that holds only the session. The rate-me row is given no HUD
        // pointer and yet is expected to turn this one off.
        session_.AddAsyncResponse("standard_screen", Value::FromObject<KXGUIStandardScreen>(hud_));
    }
    void TearDown() override {
        // The screen cache is static, so screens cached by one test would be handed to the next.
        // It is emptied first, while the main view still stands; the resources and folders are
        // reset last, since they refer to the temporary folder that goes away with the fixture.
        KXUIBuilder::ClearScreenCache();
        quality_.Restore();
        MainViewFixture::TearDown();
        platform::Resources::Clear();
        platform::Folders::Reset();
    }
    // A screen template of the class with the shared buttons and the debug buttons.
    void WriteScreen(const std::string& asset, const std::string& type) {
        // The JSON is joined by hand and nothing is escaped, so asset, class and child names must
        // hold no quotes or backslashes.
        std::string children;
        auto add = [&](const std::string& name) {
            // A comma goes before every child but the first, since JSON allows none at the end of
            // a list.
            if (!children.empty()) children += ",";
            children +=
                R"({"name": ")" + name +
                R"(", "components": [{"type": "ZN2DRectangle", "fields": {"size": [10, 10]}},)"
                R"( {"type": "TapButton"}, {"type": "KXGUIButton"}]})";
        };
        // Every template gets all the buttons, also those its screen does not use. A row can thus
        // show that a button was left unwired, and not merely that it is absent.
        for (const std::string& name : kButtons) add(name);
        for (const std::string& name : kDebugButtons) add(name);
        // The builder asks for the path below Resources without the ending: CreditsScreen written
        // here is loaded as Prefabs/GUI/Screens/CreditsScreen. Writing the same asset again
        // replaces the file, as happens for the rows that share AutoQuestStatus or
        // QuestStatusChunk.
        temp_.Write("content/Resources/Prefabs/GUI/Screens/" + asset + ".template",
                    R"({"name": ")" + asset + R"(", "components": [{"type": ")" + type +
                        R"("}], "children": [)" + children + "]}");
    }
    // A handler that notes its name when it runs.
    Handler H(const std::string& name) {
        // The name is copied into the handler, but the list is reached through the fixture, so a
        // handler must not run after the test has ended. As it only notes its name and closes
        // nothing, a screen can have all its buttons tapped in turn.
        return [this, name] { ran_.push_back(name); };
    }
    // Each button tapped alone: the handler names it ran.
    Wires Taps(KXGUIScreen& screen) {
        // Returns only the buttons that ran a named handler. A screen passed null for some action
        // shows nothing for it here, so an empty result means that no button reached a handler
        // made by H.
        Wires wires;
        std::vector<std::string> names = kButtons;
        names.insert(names.end(), kDebugButtons.begin(), kDebugButtons.end());
        for (const std::string& name : names) {
            auto button = std::dynamic_pointer_cast<KXGUIButton>(screen.FindChild(name));
            // A name that is not found, or whose child is not a button, is passed over without
            // failing. A wiring expected for it then shows up as a missing entry when the maps are
            // compared.
            if (!button) continue;
            // Cleared before each click, so that the names gathered belong to this button alone.
            ran_.clear();
            button->MockClick();
            std::string joined;
            // Several runs are joined in order: a button wired twice to "ok" gives "ok+ok", which
            // does not equal the expected "ok". A handler added a second time to a cached screen
            // would be caught in this way.
            for (const std::string& r : ran_) joined += (joined.empty() ? "" : "+") + r;
            if (!joined.empty()) wires[name] = joined;
        }
        return wires;
    }
    static std::shared_ptr<const QuestDefinition> Quest() {
        // The smallest quest the rows need: a start condition, an end condition and no reward. The
        // test checks that it parsed before handing it to the quest dialogs.
        return QuestDefinition::FromDict(
            Json::Parse(R"({"did": 42, "dialog_package_did": 1, "name": "Bake",
            "start": {"conditions": {"type": "constant", "id": 1, "value": 1}},
            "end": {"conditions": {"type": "button_tap", "id": 2, "button_id": "go"}},
            "reward": null})")
                .AsDictionary());
    }
    static bool Stacked(const KXGUIScreen* screen) {
        // The stack holds weak references. An entry whose screen is gone locks to null and cannot
        // match a live screen, so the caller must pass a pointer that is not null.
        for (const auto& entry : KXGUI::GetInstance()->GUIScreenStack)
            if (entry.lock().get() == screen) return true;
        return false;
    }

    TempFolder temp_;
    QualitySettingsState quality_;
    Session session_;
    std::shared_ptr<KXGUIScreen> parent_;
    std::shared_ptr<RecordingHud> hud_;
    std::vector<std::string> ran_;
};

// One builder call and what it must lead to. The loop makes the screen, checks its name, place,
// wiring and back key against these fields, then makes it a second time to check the cached flag.
struct Row {
    const char* name;
    // Serves as the template's file name and, with " (Clone)" added, as the expected name of the
    // screen made from it.
    const char* asset;
    const char* type;
    // True when a second call must return the same object, false when it must return a new one.
    bool cached;
    // Pushed onto the GUI stack, else added under the test's parent (the rate-me dialog under
    // none).
    bool pushed;
    // The back key's handler; empty for none.
    const char* back;
    // Whether the call must leave the HUD turned off. The loop turns it on before each row.
    bool hudOff;
    // Compared as a whole map, so a button that runs a handler not listed here fails the row just
    // as a missing one does.
    Wires wires;
    // Run twice for each row. The rows capture the test's locals by reference, so it may be called
    // only while those are alive.
    std::function<std::shared_ptr<KXGUIScreen>()> make;
};

TEST_F(KXUIBuilderFeatureRowsTest, EachRowMakesItsAssetWiresItsChildrenAndPushesOrAdds) {
    Session* s = &session_;
    KXGUIElement* parent = parent_.get();
    // Shared by all the quest rows. The steps and rewards below stay empty, as the rows check
    // assets, placing and wiring and not what the dialogs show.
    const auto quest = Quest();
    ASSERT_NE(quest, nullptr);
    const KXUIBuilder::QuestSteps steps;
    const KXUIBuilder::Rewards rewards;
    auto cookbook = std::make_shared<CraftingCookbook>();
    // A cookbook with no colour makes the builder log a warning, which a later test covers; the
    // crafting row is given one.
    cookbook->backgroundColor = {255, 255, 255};
    // Passed as a plain pointer, while hud_ keeps the HUD alive through both calls of each row.
    KXGUIStandardScreen* hud = hud_.get();
    // clang-format off
    const Row rows[] = {
        // name, asset, class, cached, pushed, back, HUD off, children -> handlers, the call
        {"quest status", "QuestStatus", "KXGUIQuestDialog", true, true, "", false, {{"okay", "ok"}, {"TouchableBackground", "ok"}},
         [&] { return KXUIBuilder::MakeAndPushQuestStatusDialog(hud, s, quest, steps, H("ok"), H("find")); }},
        {"auto quest status", "AutoQuestStatus", "KXGUIAutoQuestStatusDialog", true, true, "", false, {{"okay", "ok"}, {"TouchableBackground", "ok"}, {"done", "all done"}},
         [&] { return KXUIBuilder::MakeAndPushAutoQuestStatusDialog(hud, s, quest, steps, H("ok"), H("all done"), nullptr); }},
        {"chunk quest status", "QuestStatusChunk", "KXGUIChunkQuestDialog", true, true, "", false, {{"okay", "ok"}, {"TouchableBackground", "ok"}},
         [&] { return KXUIBuilder::MakeAndPushChunkQuestStatusDialog(hud, s, quest, steps, H("find"), H("ok")); }},
        {"quest start", "QuestStart", "KXGUIQuestDialog", false, false, "", false, {},
         [&] { return KXUIBuilder::MakeAndAddQuestStartDialog(parent, s, rewards, "Start", "icon.png"); }},
        {"auto quest start", "AutoQuestStatus", "KXGUIAutoQuestStatusDialog", false, false, "", false, {{"done", "all done"}},
         [&] { return KXUIBuilder::MakeAndAddAutoQuestStartDialog(parent, hud, s, rewards, quest, steps, H("all done"), nullptr); }},
        {"chunk quest start", "QuestStatusChunk", "KXGUIChunkQuestDialog", false, false, "", false, {},
         [&] { return KXUIBuilder::MakeAndAddQuestChunkStartDialog(parent, hud, s, rewards, quest, steps, H("find")); }},
        {"quest complete", "QuestComplete", "KXGUIQuestDialog", false, false, "", false, {},
         [&] { return KXUIBuilder::MakeAndAddQuestCompleteDialog(parent, s, rewards, "Done", "icon.png"); }},
        {"auto quest complete", "AutoQuestCompleteScreen", "KXGUIAutoQuestCompleteDialog", false, false, "", false, {},
         [&] { return KXUIBuilder::MakeAndAddAutoQuestCompleteDialog(parent, hud, s, rewards, quest); }},
        {"chunk quest complete", "QuestCompleteChunk", "KXGUIChunkQuestDialog", false, false, "", false, {},
         [&] { return KXUIBuilder::MakeAndAddQuestChunkCompleteDialog(parent, hud, s, rewards, quest, steps); }},
        {"booty quest complete", "BootyQuestComplete", "KXGUIQuestDialog", false, false, "", false, {},
         [&] { return KXUIBuilder::MakeAndAddBootyQuestCompleteDialog(parent, s, rewards, "Booty", "icon.png"); }},
        {"quest line start", "QuestLineStart", "KXGUIQuestLineDialog", false, false, "", false, {},
         [&] { return KXUIBuilder::MakeAndAddQuestLineStartDialog(parent, s, rewards, "h", "b", "p", "r"); }},
        {"quest line complete", "QuestLineComplete", "KXGUIQuestLineDialog", false, false, "", false, {},
         [&] { return KXUIBuilder::MakeAndAddQuestLineCompleteDialog(parent, s, rewards, "h", "b", "p", "r", "n"); }},
        {"character chat", "CharacterChat", "KXGUICharacterDialog", false, false, "", false, {},
         [&] { return KXUIBuilder::MakeAndAddDialogSequence(parent, s, std::make_shared<List>(), nullptr); }},
        {"level up", "LevelUpScreen", "KXGUILevelUpScreen", false, false, "", false, {},
         [&] { return KXUIBuilder::MakeAndAddLevelUpDialog(parent, s, nullptr); }},
        {"found item", "FoundItemScreen", "KXGUIFoundItemScreen", false, false, "", false, {},
         [&] { return KXUIBuilder::MakeAndAddFoundItemScreen(s, parent); }},
        {"explanation", "ExplanationDialog", "KXGUIExplanationDialog", false, false, "", false, {},
         [&] { return KXUIBuilder::MakeAndAddExplanationDialog(parent); }},
        {"move in", "MoveInDialog", "KXGUIMoveInDialog", false, false, "", false, {},
         [&] { return KXUIBuilder::MakeAndAddMoveInDialog(parent); }},
        {"daily bonus", "DailyBonusDialog", "KXGUIDailyBonusDialog", false, false, "", false, {},
         [&] { return KXUIBuilder::MakeAndAddDailyBonusDialog(parent); }},
        {"seasonal games", "QuibblyGamesDialog", "KXGUIQuibblyGamesDialog", false, false, "", false, {},
         [&] { return KXUIBuilder::MakeAndAddQuibblyGamesDialog(parent); }},
        {"rate me", "RateMeDialog", "KXGUIRateMeDialog", false, false, "", true, {},
         [&] { return KXUIBuilder::MakeAndAddRateMeDialog(s, true); }},
        {"progress", "BuildingProgress", "KXGUIProgressDialog", false, false, "", false, {{"close", "close"}},
         [&] { return KXUIBuilder::MakeAndAddProgressDialog(parent, s, "t", "d", nullptr, H("rush"), H("close")); }},
        {"marketplace", "MarketplaceScreen", "KXGUIMarketplaceScreen", true, true, "close", false, {{"close", "close"}},
         [&] { return KXUIBuilder::MakeAndPushMarketplaceDialog(s, nullptr, H("close"), nullptr, nullptr, nullptr, nullptr, nullptr); }},
        {"busy resident", "CharacterBusyScreen", "KXGUICharacterBusyScreen", true, true, "close", false, {{"close", "close"}, {"TouchableBackground", "close"}},
         [&] { return KXUIBuilder::MakeAndPushUnitBusyUI(hud, s, nullptr, nullptr, H("feed"), H("rush wish"), H("rush task"), H("close"), nullptr, nullptr); }},
        {"idle resident", "CharacterIdleScreen", "KXGUICharacterIdleScreen", true, true, "close", false, {{"close", "close"}, {"TouchableBackground", "close"}},
         [&] { return KXUIBuilder::MakeAndPushUnitIdleUI(hud, s, nullptr, {}, H("feed"), H("rush wish"), nullptr, H("close"), nullptr); }},
        {"crafting", "CraftingScreen", "KXGUICraftingScreen", true, true, "close", false, {{"close", "close"}, {"TouchableBackground", "close"}},
         [&] { return KXUIBuilder::MakeAndPushCraftingUI(s, nullptr, H("close"), nullptr, nullptr, nullptr, cookbook, nullptr, {}, nullptr, 1, 2, nullptr); }},
        {"vendor", "VendorScreen", "KXGUIVendorScreen", true, true, "back", false, {{"close", "back"}, {"TouchableBackground", "back"}, {"skip_button", "rush"}},
         [&] { return KXUIBuilder::MakeAndPushVendorUI(s, nullptr, H("back"), nullptr, H("rush"), nullptr, {}, nullptr, nullptr, {}, nullptr); }},
        {"inventory", "InventoryScreen", "KXGUIInventoryScreen", true, true, "close", false, {{"close", "close"}, {"TouchableBackground", "close"}},
         [&] { return KXUIBuilder::MakeAndPushInventoryDialog(s, nullptr, nullptr, H("close"), nullptr, nullptr); }},
        {"community event", "CommunityEventScreen", "KXGUICommunityEventScreen", true, true, "close", false, {{"close", "close"}},
         [&] { return KXUIBuilder::MakeAndPushCommunityEventDialog(s, H("close"), nullptr); }},
        {"credits", "CreditsScreen", "KXGUICreditsScreen", true, true, "close", false, {{"close", "close"}, {"TouchableBackground", "close"}},
         [&] { return KXUIBuilder::MakeAndPushCreditsUI(s, H("close")); }},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Written just before the row runs, so each screen is loaded with the class its own row
        // names.
        WriteScreen(row.asset, row.type);
        // Undoes what an earlier row did to the shared HUD. Without this, the rows after the
        // rate-me dialog would find it still off.
        hud_->EnableUI(true);
        // The back stack is a singleton, so the checks compare with its height before the row and
        // do not assume that it is empty.
        const size_t backHeight = AndroidBack::getInstance()->Height();
        std::shared_ptr<KXGUIScreen> screen = row.make();
        ASSERT_NE(screen, nullptr);
        // Shows which template was used: the vendor row must give "VendorScreen (Clone)".
        EXPECT_EQ(screen->name(), std::string(row.asset) + " (Clone)");
        EXPECT_EQ(Stacked(screen.get()), row.pushed);
        if (!row.pushed) {
            // The rate-me dialog is given no parent: it stays where a new screen goes.
            const bool underParent =
                screen->sceneObject()->parent().get() == parent_->sceneObject();
            // Holds in both directions: the other added screens must sit under the test's parent,
            // and the rate-me dialog must not.
            EXPECT_EQ(underParent, std::string(row.type) != "KXGUIRateMeDialog");
        }
        // Done while the screen is still shown. The handlers only note their names, so tapping
        // "close" does not take the screen away before the checks that follow.
        EXPECT_EQ(Taps(*screen), row.wires);
        EXPECT_EQ(!hud_->uiEnabled, row.hudOff);
        // The back text doubles as a flag: an empty string means that the row must leave the back
        // stack alone.
        if (*row.back) {
            EXPECT_EQ(AndroidBack::getInstance()->getTopObject(), screen.get());
            // Popped and then run by hand, as the back key would do. This also takes the entry off
            // the stack, so it does not linger when the screen is released below.
            AndroidBack::Action action = AndroidBack::getInstance()->pop();
            ASSERT_NE(action, nullptr);
            ran_.clear();
            (*action)();
            // Exactly one handler must run. For the vendor screen this is "back", the same one its
            // close button runs.
            EXPECT_EQ(ran_, std::vector<std::string>{row.back});
        } else {
            // A screen without a back action must not leave an entry behind, as that would take
            // the key from the screen beneath it.
            EXPECT_EQ(AndroidBack::getInstance()->Height(), backHeight);
        }
        // Made again: the same screen from the cache, else a new one.
        if (row.pushed) KXUIBuilder::ReleaseTopScreen();
        // The idle window taken from the cache first releases what is on top (the HUD).
        const bool idle = std::string(row.type) == "KXGUICharacterIdleScreen";
        // A bare screen that stands in for whatever is on top. It is made in every row but pushed
        // only for the idle one, so elsewhere it has no effect on the stack.
        std::shared_ptr<KXGUIScreen> top = KXGUIScreen::Create(nullptr, nullptr);
        if (idle) KXUIBuilder::PushScreen(top.get());
        std::shared_ptr<KXGUIScreen> again = row.make();
        // The first screen is still held by this scope, so a new one cannot have the same address
        // and pass for the cached one.
        EXPECT_EQ(again == screen, row.cached);
        if (idle) {
            // The second call must have released the bare screen before pushing the cached window.
            EXPECT_FALSE(Stacked(top.get()));
        }
        // Takes off the screen pushed by the second call, and the loop after it pops that call's
        // back entries down to the starting height, so the next row begins as this one did.
        if (row.pushed) KXUIBuilder::ReleaseTopScreen();
        while (AndroidBack::getInstance()->Height() > backHeight) AndroidBack::getInstance()->pop();
    }
}

// Gives each handler the name of the button it should belong to. If two neighbours were swapped in
// the builder, "level_up" would map to "log_dump" and the comparison would name both.
TEST_F(KXUIBuilderFeatureRowsTest, TheDebugScreenWiresItsButtonsInTheOrderOfItsHandlers) {
    WriteScreen("DebugScreen", "KXGUIDebugScreen");
    std::vector<Handler> h;
    // h[i] belongs to kDebugButtons[i], so the 23 names must stay in the order of the call's
    // parameters. A handler added to the call needs its name at the same place in that list.
    for (const std::string& name : kDebugButtons) h.push_back(H(name));
    auto debug = KXUIBuilder::MakeAndParentDebugUI(&session_, parent_.get(), H("close"), h[0], h[1],
                                                   h[2], h[3], h[4], h[5], h[6], h[7], h[8], h[9],
                                                   h[10], h[11], h[12], h[13], h[14], h[15], h[16],
                                                   h[17], h[18], h[19], h[20], h[21], h[22]);
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(debug->sceneObject()->parent().get(), parent_->sceneObject());
    // Unlike the pushed windows, this screen hangs under its parent without entering the GUI
    // stack, yet it does take the back key, as the last check shows.
    EXPECT_FALSE(Stacked(debug.get()));
    // One close handler serves both the close button and the background. The other shared buttons,
    // such as "okay", are in the template too but must run nothing.
    Wires expected = {{"close", "close"}, {"TouchableBackground", "close"}};
    for (const std::string& name : kDebugButtons) expected[name] = name;
    EXPECT_EQ(Taps(*debug), expected);
    EXPECT_EQ(AndroidBack::getInstance()->getTopObject(), debug.get());
}

// Nothing is written to the temporary folder here, so both templates are absent. One call of each
// kind is tried, one that pushes and one that adds under a parent, and both must return null.
TEST_F(KXUIBuilderFeatureRowsTest, AMissingTemplateMakesNothing) {
    // Drops the lines logged during SetUp, so that the message found below comes from these calls.
    logs().ClearLines();
    EXPECT_EQ(KXUIBuilder::MakeAndPushCreditsUI(&session_, H("close")), nullptr);
    EXPECT_EQ(KXUIBuilder::MakeAndAddMoveInDialog(parent_.get()), nullptr);
    // The message must name the path asked for; whether it is logged as an error or as a warning
    // is left open.
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Error,
                                "Screen template missing: Prefabs/GUI/Screens/CreditsScreen") ||
                logs().Contains(platform::LogLevel::Warning,
                                "Screen template missing: Prefabs/GUI/Screens/CreditsScreen"));
    // The push call must give up before touching the stack, and not push a null screen.
    EXPECT_TRUE(KXGUI::GetInstance()->GUIScreenStack.empty());
}

TEST_F(KXUIBuilderFeatureRowsTest, ACookbookWithoutAColourWarnsAndTheCraftingWindowShowsItsLabel) {
    WriteScreen("CraftingScreen", "KXGUICraftingScreen");
    auto cookbook = std::make_shared<CraftingCookbook>();
    // The identity appears in the warning, so the expected text below has to carry the same 7.
    cookbook->identity = 7;
    cookbook->buttonLabel = "Bake";
    // Cleared after the template is written and just before the call, because the check below
    // compares the whole list of warnings.
    logs().ClearLines();
    auto crafting =
        KXUIBuilder::MakeAndPushCraftingUI(&session_, nullptr, H("close"), nullptr, nullptr,
                                           nullptr, cookbook, nullptr, {}, nullptr, 1, 2, nullptr);
    // A missing colour is only worth a warning: the window must still be made.
    ASSERT_NE(crafting, nullptr);
    // An exact match of the list: this warning must come once, and no other warning may come with
    // it.
    EXPECT_EQ(logs().Texts(platform::LogLevel::Warning),
              std::vector<std::string>{"Cookbook 7 does not have a background.color defined"});
}

TEST_F(KXUIBuilderFeatureRowsTest, ACraftingOrVendorButtonFollowsTheLatestCaller) {
    WriteScreen("CraftingScreen", "KXGUICraftingScreen");
    auto cookbook = std::make_shared<CraftingCookbook>();
    cookbook->backgroundColor = {10, 20, 30};
    std::vector<std::string> crafted;
    // Makes a craft action that notes who passed it. The name is held by value, as the returned
    // action outlives this call, while the list is shared by reference so that both callers write
    // to the same one.
    auto craftBy = [&](std::string who) {
        return [&crafted, who](KXGUICraftingScreen*, std::shared_ptr<CraftingRecipe>) {
            crafted.push_back(who);
        };
    };
    auto first =
        KXUIBuilder::MakeAndPushCraftingUI(&session_, nullptr, H("close 1"), craftBy("1"), nullptr,
                                           nullptr, cookbook, nullptr, {}, nullptr, 1, 2, nullptr);
    // Takes the first window off the stack but leaves it in the cache, so the second call gets the
    // same object with the first caller's wiring already on its buttons.
    KXUIBuilder::ReleaseTopScreen();
    auto second =
        KXUIBuilder::MakeAndPushCraftingUI(&session_, nullptr, H("close 2"), craftBy("2"), nullptr,
                                           nullptr, cookbook, nullptr, {}, nullptr, 1, 2, nullptr);
    // The rest of the test means something only if the window was reused; a new one would
    // trivially follow its only caller.
    ASSERT_EQ(first, second);
    // No slot picked: the accept button crafts nothing; a picked slot crafts for the latest.
    auto accept = std::dynamic_pointer_cast<KXGUIButton>(second->FindChild("accept_button"));
    ASSERT_NE(accept, nullptr);
    accept->MockClick();
    EXPECT_TRUE(crafted.empty());
    // The screen keeps only a plain pointer to the picked slot, so this shared pointer must live
    // until the last tap.
    auto picked = std::make_shared<KXGUICraftingSlot>();
    second->selectedSlot = picked.get();
    accept->MockClick();
    // The second way to craft: firing the event directly must reach the same latest action as the
    // accept button does.
    second->MakeRecipeClickedEvent.FireEvent(nullptr);
    // One entry from the accept button and one from the event, both by the second caller. A "1"
    // would mean that the first action was kept, and a third entry that both were attached. This
    // is checked before Taps, which clicks the accept button again.
    EXPECT_EQ(crafted, (std::vector<std::string>{"2", "2"}));
    // The close button keeps its first caller's handler.
    EXPECT_EQ(Taps(*second)["close"], "close 1");
}

}  // namespace
}  // namespace town::test
