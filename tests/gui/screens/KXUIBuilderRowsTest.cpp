// The screen builder's confirmation, help and settings rows over small templates: each row's
// template, cache, back key, HUD and wiring, then the rules some rows add.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/AmountDictionary.h"
#include "content/Cost.h"
#include "content/ResourceManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/Value.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/smalldialogs/KXGUIClearingScreen.h"
#include "gui/screens/smalldialogs/KXGUIConfirmationDialog.h"
#include "gui/screens/smalldialogs/KXGUIFoundItemScreen.h"
#include "gui/screens/store/KXGUIGetJellyDialog.h"
#include "gui/screens/store/KXGUIInsufficientResourcesDialog.h"
#include "gui/screens/store/KXGUIMicroConfirmDialog.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/ToggleButton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/services/Preferences.h"
#include "session/AndroidBack.h"
#include "session/Session.h"
#include "support/QualitySettingsState.h"
#include "support/RecordingSounds.h"
#include "support/ResourceFixture.h"
#include "support/ScopedService.h"
#include "support/ScreenContexts.h"
#include "support/StandInTemplates.h"

namespace town::test {
namespace {

using Strings = std::vector<std::string>;

// A HUD that records what the builder asks of it.
class RecordingHud : public KXGUIStandardScreen {
  public:
    void EnableUI(bool enable) override { calls.push_back(enable); }
    std::vector<bool> calls;
};

// clang-format off
const struct {
    const char* asset;
    const char* type;
    Strings children;
} kTemplates[] = {
    {"ConfirmationDialog", "KXGUIConfirmationDialog", {"b:TouchableBackground", "b:okay_button", "b:cancel_button", "l:title_label", "l:message_label", "l:okay_label", "l:cancel_label", "e:reward_marker"}},
    {"ExpansionDialog", "KXGUIConfirmationDialog", {"b:TouchableBackground", "b:okay_button", "b:cancel_button", "l:title_label", "l:message_label", "l:okay_label", "l:cancel_label", "e:reward_marker"}},
    {"GetJellyDialog", "KXGUIGetJellyDialog", {"b:TouchableBackground", "b:okay_button", "b:cancel_button", "l:title_label", "l:message_label", "l:question_label", "l:okay_label", "l:cancel_label", "e:reward_marker"}},
    {"FoundItemScreen", "KXGUIFoundItemScreen", {"b:TouchableBackground", "b:okay", "b:extra_button", "l:extra_label", "l:title", "l:message_label", "e:reward_marker"}},
    {"HardSpendMicroconfirm", "KXGUIMicroConfirmDialog", {"s:bubble", "b:okay_button", "b:cancel_button", "b:touch_mask", "b:modality_enforcer", "l:message", "l:amount"}},
    {"InsufficientResourcesDialog", "KXGUIInsufficientResourcesDialog", {"b:TouchableBackground", "b:nevermind_button", "e:nevermind_buttonframe", "b:shopping_button", "e:shopping_buttonframe", "l:shopping_label", "l:cost_label", "e:cost_marker", "l:title_label", "l:message_label", "e:reward_marker"}},
    {"ClearingScreen", "KXGUIClearingScreen", {"b:TouchableBackground", "b:okay_button", "b:cancel_button", "l:title_label", "l:message_label", "l:cost_label", "e:reward_marker"}},
    {"SunsetScreen", "KXGUIScreen", {"b:submit", "e:agegatebackground", "e:logo"}},
    {"AgeGateScreen", "KXGUIScreen", {"b:close", "b:TouchableBackground", "b:submit", "b:cancel", "b:input_box", "e:agegatebackground", "e:logo"}},
    {"HelpScreen", "KXGUIScreen", {"b:close", "b:grownups", "b:faq"}},
    {"OptionsScreen", "KXGUIScreen", {"b:close", "b:TouchableBackground", "b:more_kesto", "t:toggle_sfx", "t:toggle_music", "b:credits", "b:privacy_policy", "b:eula", "b:parents", "b:facebook", "b:debug"}},
};
// clang-format on

class KXUIBuilderRowsTest : public ResourceFixture {
  protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        platform::Screen::SetResolution(1280, 720);
        for (const auto& t : kTemplates)
            WriteResource(std::string("Prefabs/GUI/Screens/") + t.asset + ".template",
                          StandInTemplate(t.asset, t.type, t.children));
        GUIMainView::GetInstance();
        RunFrames(1);
        KXUIBuilder::PushNewScreenContext();
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::Standard);
    }
    void TearDown() override {
        AndroidBack* back = AndroidBack::getInstance();
        while (back->Height() > 0) back->pop();
        KXUIBuilder::ClearScreenCache();
        quality_.Restore();
        ResourceFixture::TearDown();
        platform::Screen::Reset();
        ForgetScreenContexts();
    }
    // A handler that records its name.
    std::function<void()> H(const std::string& name) {
        return [this, name] { ran_.push_back(name); };
    }
    static void Click(const KXGUIElement& screen, const std::string& child) {
        auto button = std::dynamic_pointer_cast<KXGUIButton>(screen.FindChild(child));
        ASSERT_NE(button, nullptr) << child;
        button->MockClick();
    }
    static std::string TextOf(const KXGUIElement& screen, const std::string& child) {
        auto label = std::dynamic_pointer_cast<KXGUILabel>(screen.FindChild(child));
        return label ? label->Text() : "<no label>";
    }
    std::shared_ptr<RecordingHud> PostHud() {
        auto hud = std::make_shared<RecordingHud>();
        session_.AddAsyncResponse("standard_screen", Value::FromObject<KXGUIStandardScreen>(hud));
        return hud;
    }

    Session session_;
    Strings ran_;
    QualitySettingsState quality_;
};

TEST_F(KXUIBuilderRowsTest, EachRowMakesItsTemplateWiresItsChildrenAndTouchesTheHudAsItSays) {
    Session* s = &session_;
    using Make = std::function<std::shared_ptr<KXGUIScreen>()>;
    const struct {
        const char* name;
        const char* asset;
        Make make;
        bool cached;
        bool back;
        bool hudOff;
        // Child -> the handler a tap on it runs ("" for one that runs none).
        std::vector<std::pair<std::string, std::string>> wired;
    } rows[] = {
        {"confirmation",
         "ConfirmationDialog",
         [&] {
             return KXUIBuilder::MakeAndPushConfirmationDialog(s, nullptr, "t", "m", "ok", "no", {},
                                                               H("ok"), H("cancel"), false);
         },
         false,
         false,
         true,
         {{"okay_button", "ok"}, {"cancel_button", "cancel"}, {"TouchableBackground", ""}}},
        {"expansion",
         "ExpansionDialog",
         [&] {
             return KXUIBuilder::MakeAndPushExpansionDialog(s, nullptr, "t", "m", "ok", "no", {},
                                                            H("ok"), H("cancel"), false);
         },
         false,
         false,
         true,
         {{"okay_button", "ok"}, {"cancel_button", "cancel"}, {"TouchableBackground", ""}}},
        {"premium offer",
         "GetJellyDialog",
         [&] {
             return KXUIBuilder::MakeAndPushGetJellyDialog(s, nullptr, "t", "m", "q", "ok", "no",
                                                           {}, H("ok"), H("cancel"), false);
         },
         false,
         false,
         true,
         {{"okay_button", "ok"}, {"cancel_button", "cancel"}, {"TouchableBackground", ""}}},
        {"acknowledgement",
         "FoundItemScreen",
         [&] {
             return KXUIBuilder::MakeAndPushAcknowledgeDialog(s, nullptr, "t", "m", std::nullopt,
                                                              "ok", H("ok"));
         },
         false,
         false,
         true,
         {{"okay", "ok"}, {"TouchableBackground", ""}}},
        {"premium-spend bubble",
         "HardSpendMicroconfirm",
         [&] {
             return KXUIBuilder::MakeAndPushJjMicroConfirmDialog(
                 s, nullptr, "m", nullptr, H("accept"), H("cancel"), {300, 300});
         },
         false,
         false,
         true,
         {{"okay_button", "accept"},
          {"cancel_button", "cancel"},
          {"touch_mask", "cancel"},
          {"modality_enforcer", "cancel"}}},
        {"not enough resources",
         "InsufficientResourcesDialog",
         [&] {
             return KXUIBuilder::MakeAndPushInsufficientResourcesDialog(
                 s, {{3, 5}, {4, 1}}, {}, 7, "jj.png", "Shop", H("shop"), H("cancel"));
         },
         false,
         false,
         false,
         {{"nevermind_button", "cancel"}, {"TouchableBackground", "cancel"}}},
        {"clearing",
         "ClearingScreen",
         [&] { return KXUIBuilder::MakeAndPushClearingUI(nullptr, H("ok"), H("cancel")); },
         false,
         false,
         false,
         {{"okay_button", "ok"}, {"cancel_button", "cancel"}, {"TouchableBackground", "cancel"}}},
        {"end of service",
         "SunsetScreen",
         [&] { return KXUIBuilder::MakeAndPushSunsetDialog(H("submit")); },
         true,
         false,
         false,
         {{"submit", "submit"}}},
        {"age gate",
         "AgeGateScreen",
         [&] {
             return KXUIBuilder::MakeAndPushAgeGateDialog(H("back"), H("submit"), H("cancel"),
                                                          H("input"), true);
         },
         true,
         true,
         false,
         {{"close", "back"},
          {"TouchableBackground", "back"},
          {"submit", "submit"},
          {"cancel", "cancel"},
          {"input_box", "input"}}},
        {"help",
         "HelpScreen",
         [&] { return KXUIBuilder::MakeAndPushHelpDialog(H("faq"), H("contact"), H("back")); },
         true,
         true,
         false,
         {{"close", "back"}, {"grownups", "contact"}, {"faq", "faq"}}},
        {"options",
         "OptionsScreen",
         [&] {
             return KXUIBuilder::MakeAndPushOptionsDialog(
                 H("back"), H("more"), H("sfx"), H("music"), H("achievements"), H("credits"),
                 H("privacy"), H("eula"), H("debug"), H("parents"), H("facebook"));
         },
         true,
         true,
         false,
         {{"close", "back"},
          {"TouchableBackground", "back"},
          {"more_kesto", "more"},
          {"toggle_sfx", "sfx"},
          {"toggle_music", "music"},
          {"credits", "credits"},
          {"privacy_policy", "privacy"},
          {"eula", "eula"},
          {"parents", "parents"},
          {"facebook", "facebook"}}},
    };
    KXGUI* gui = KXGUI::GetInstance();
    AndroidBack* back = AndroidBack::getInstance();
    Strings sounds;
    ScopedService<SoundService> heard(std::make_unique<RecordingSounds>(
        [&sounds](const std::string& id, float) { sounds.push_back(id); }));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::shared_ptr<RecordingHud> hud = PostHud();
        sounds.clear();
        std::shared_ptr<KXGUIScreen> screen = row.make();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->name(), std::string(row.asset) + " (Clone)");
        EXPECT_EQ(gui->PeekGUIScreen(), screen.get());
        EXPECT_EQ(hud->calls, row.hudOff ? std::vector<bool>{false} : std::vector<bool>{});
        // Only the acknowledgement sounds, as an error does.
        EXPECT_EQ(sounds,
                  row.asset == std::string("FoundItemScreen") ? Strings{"Error"} : Strings{});
        // The HUD stays posted for the play mode to take back.
        EXPECT_EQ(session_.CheckAsyncRequest("standard_screen").AsObject<KXGUIStandardScreen>(),
                  hud);
        EXPECT_EQ(back->Height(), row.back ? 1u : 0u);
        if (row.back) {
            EXPECT_EQ(back->getTopObject(), screen.get());
            ran_.clear();
            (*back->pop())();
            EXPECT_EQ(ran_, Strings{"back"});
        }
        for (const auto& [child, handler] : row.wired) {
            SCOPED_TRACE(child);
            ran_.clear();
            Click(*screen, child);
            EXPECT_EQ(ran_, handler.empty() ? Strings{} : Strings{handler});
        }

        // Released and asked again: a cached row gives the same screen back, active.
        KXUIBuilder::ReleaseTopScreen();
        std::shared_ptr<KXGUIScreen> again = row.make();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again == screen, row.cached);
        EXPECT_TRUE(again->IsActive());
        KXUIBuilder::ReleaseTopScreen();
        while (back->Height() > 0) back->pop();
    }
}

TEST_F(KXUIBuilderRowsTest, ACachedRowKeepsItsFirstCallersHandlersWhereMemoryAllowsTheCache) {
    const struct {
        const char* name;
        CommonUtils::LevelOfDetail lod;
        bool same;
        Strings ran;
    } cases[] = {
        {"memory level 2: the kept screen, first handlers",
         CommonUtils::LevelOfDetail::Standard,
         true,
         {"faq 1"}},
        {"memory level 1: a new screen each call",
         CommonUtils::LevelOfDetail::Low,
         false,
         {"faq 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KXUIBuilder::ClearScreenCache();
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(c.lod);
        std::shared_ptr<KXGUIScreen> first =
            KXUIBuilder::MakeAndPushHelpDialog(H("faq 1"), H("contact 1"), H("back 1"));
        KXUIBuilder::ReleaseTopScreen();
        std::shared_ptr<KXGUIScreen> second =
            KXUIBuilder::MakeAndPushHelpDialog(H("faq 2"), H("contact 2"), H("back 2"));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second == first, c.same);
        ran_.clear();
        Click(*second, "faq");
        EXPECT_EQ(ran_, c.ran);
        KXUIBuilder::ReleaseTopScreen();
    }
}

TEST_F(KXUIBuilderRowsTest, TheOptionsToggleFollowsTheStoredMusicSwitch) {
    const struct {
        int music;
        int sound;
    } cases[] = {{1, 0}, {0, 1}, {5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.music);
        platform::Preferences::SetInt("music_enabled", c.music);
        platform::Preferences::SetInt("sound_enabled", c.sound);
        std::shared_ptr<KXGUIScreen> options = KXUIBuilder::MakeAndPushOptionsDialog(
            H("back"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr);
        ASSERT_NE(options, nullptr);
        auto toggle = [&options](const char* name) {
            return options->FindChild(name)->sceneObject()->GetComponent<ToggleButton>();
        };
        EXPECT_EQ(toggle("toggle_music")->buttonEnabled, c.music != 0);
        EXPECT_EQ(toggle("toggle_sfx")->buttonEnabled, c.sound != 0);
        // Without the debug setting its button goes.
        EXPECT_TRUE(options->FindChild("debug")->sceneObject()->IsDestroyPending());
        KXUIBuilder::ReleaseTopScreen();
    }
    platform::Preferences::DeleteKey("music_enabled");
    platform::Preferences::DeleteKey("sound_enabled");
}

TEST_F(KXUIBuilderRowsTest, TheBubbleStaysWhollyOnTheScreenAndAsksForThePremiumAmount) {
    const float width = KXGUI::GetScreenWidth();
    const struct {
        const char* name;
        platform::Vector2 requested;
        platform::Vector2 placed;
    } cases[] = {
        {"inside", {300, 300}, {300, 300}},
        {"past the left edge by its half-width of 60", {10, 300}, {60, 300}},
        {"at the right edge", {width, 300}, {width - 60, 300}},
        {"above the top, half-height 32", {300, 5}, {300, 32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uint64_t askedAt = 0;
        auto cost = [&askedAt](uint64_t at) {
            askedAt = at;
            auto amounts = std::make_shared<AmountMap>();
            (*amounts)[ResourceManager::SOFT_CURRENCY] = 40;
            (*amounts)[ResourceManager::HARD_CURRENCY] = 12;
            return std::make_shared<Cost>(amounts);
        };
        std::shared_ptr<KXGUIMicroConfirmDialog> bubble =
            KXUIBuilder::MakeAndPushJjMicroConfirmDialog(&session_, nullptr, "unused", cost,
                                                         H("accept"), H("cancel"), c.requested);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->GetScreenPosition(), c.placed);
        EXPECT_EQ(TextOf(*bubble, "amount"), "12?");
        EXPECT_GT(askedAt, 0u);
        EXPECT_EQ(bubble->session, nullptr);
        KXUIBuilder::ReleaseTopScreen();
    }
}

TEST_F(KXUIBuilderRowsTest, TheNotEnoughDialogNamesOneMissingResourceAndHidesTheShopForAnEventOne) {
    const int32_t halloween = ResourceManager::HALLOWEEN_CURRENCY;
    ResourceManager::HALLOWEEN_CURRENCY = 9;
    const struct {
        const char* name;
        KXUIBuilder::ResourceAmounts missing;
        const char* titleKey;
        const char* titleName;
        bool shopShown;
    } cases[] = {
        {"two missing", {{3, 5}, {4, 1}}, "!!PREFAB_NOT_ENOUGH_RESOURCES", "", true},
        {"one missing is named", {{3, 5}}, "!!PREFAB_NOT_ENOUGH", " 3", true},
        {"an event currency among them",
         {{3, 5}, {9, 2}},
         "!!PREFAB_NOT_ENOUGH_RESOURCES",
         "",
         false},
    };
    // The keys read as the language table has them; the rule is which key, and the name after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran_.clear();
        auto dialog = KXUIBuilder::MakeAndPushInsufficientResourcesDialog(
            &session_, c.missing, {}, 7, "jj.png", "Shop", H("shop"), H("cancel"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(TextOf(*dialog, "title_label"), Language::Get(c.titleKey) + c.titleName);
        EXPECT_EQ(TextOf(*dialog, "message_label"), Language::Get("!!PREFAB_STILL_NEED"));
        EXPECT_EQ(TextOf(*dialog, "shopping_label"), "Shop");
        // No game, so "jit_jj_purchases" is off: the shop button is disabled and faint.
        auto shop = std::dynamic_pointer_cast<KXGUIButton>(dialog->FindChild("shopping_button"));
        EXPECT_FALSE(shop->ButtonEnabled());
        shop->MockClick();
        EXPECT_TRUE(ran_.empty());
        for (const char* hidden : {"shopping_buttonframe", "shopping_button", "shopping_label",
                                   "cost_label", "cost_marker"})
            EXPECT_EQ(dialog->FindChild(hidden)->IsActive(), c.shopShown) << hidden;
        if (!c.shopShown) {
            for (const char* centred : {"nevermind_buttonframe", "nevermind_button"})
                EXPECT_FLOAT_EQ(dialog->FindChild(centred)->GetScreenPosition().x,
                                dialog->GetScreenPosition().x)
                    << centred;
        }
        KXUIBuilder::ReleaseTopScreen();
    }
    ResourceManager::HALLOWEEN_CURRENCY = halloween;
}

}  // namespace
}  // namespace town::test
