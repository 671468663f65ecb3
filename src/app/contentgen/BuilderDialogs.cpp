#include "app/contentgen/BuilderDialogs.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/contentgen/Parts.h"
#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

// The confirmation's layout with a prefix row: the land-expansion purchase.
std::string ExpansionDialog(const Parts& p) {
    return Writer::Node(
        "ExpansionDialog", "0, 0, 0", {R"({"type": "KXGUIConfirmationDialog"})"},
        {p.Background(), p.Window(640, 400), p.Label("title_label", "0, 1.5, 0.6"),
         p.Label("message_label", "0, 0.5, 0.6"), p.Element("reward_marker", "0, -0.4, 0.6"),
         p.Button("okay_button", "-1.4, -1.3, 0.6", "btn_green.png", "okay_label"),
         p.Button("cancel_button", "1.4, -1.3, 0.6", "btn_blue.png", "cancel_label")});
}

// The premium offer: a question under the message, answered by the two buttons side by side.
std::string GetJellyDialog(const Parts& p) {
    return Writer::Node(
        "GetJellyDialog", "0, 0, 0", {R"({"type": "KXGUIGetJellyDialog"})"},
        {p.Background(), p.Window(640, 400), p.Label("title_label", "0, 1.5, 0.6"),
         p.Label("message_label", "0, 0.6, 0.6"), p.Label("question_label", "0, -0.2, 0.6"),
         p.Element("reward_marker", "0, -0.4, 0.6"),
         p.Button("okay_button", "-1.4, -1.3, 0.6", "btn_green.png", "okay_label"),
         p.Button("cancel_button", "1.4, -1.3, 0.6", "btn_blue.png", "cancel_label")});
}

// One button under an icon, with an extra button that only some callers show.
std::string FoundItemScreen(const Parts& p) {
    return Writer::Node(
        "FoundItemScreen", "0, 0, 0", {R"({"type": "KXGUIFoundItemScreen"})"},
        {p.Background(), p.Window(560, 420), p.Label("title", "0, 1.6, 0.6"),
         p.Picture("icon", "0, 0.6, 0.6", "RecipeIcon.png", 96, 96),
         p.Label("message_label", "0, -0.4, 0.6"), p.Element("reward_marker", "0, -0.9, 0.6"),
         p.Button("okay", "0, -1.5, 0.6", "btn_green.png", "okay_label", "!!PREFAB_OK"),
         Inactive(p.Button("extra_button", "1.8, -1.5, 0.6", "btn_blue.png", "extra_label"))});
}

// A character's note: the portrait beside the message, which wraps to the clear boundary.
std::string ExplanationDialog(const Parts& p) {
    return Writer::Node(
        "ExplanationDialog", "0, 0, 0", {R"({"type": "KXGUIExplanationDialog"})"},
        {p.Background(), p.Window(720, 360),
         p.Picture("character_icon", "-2.5, 0.3, 0.6", "RecipeIcon.png", 160, 160),
         p.Label("dialog_label", "0.8, 0.4, 0.6"),
         p.Clear("dialog_label_boundary", "0.8, 0.4, 0.7", 420, 160),
         p.Button("skip_button", "0, -1.2, 0.6", "btn_green.png", "skip_label", "!!PREFAB_OK")});
}

// A scene told in prompts: the speaker's portrait at the left edge, the bubble beside it with
// the line that wraps to the clear boundary, and the skip button beside the bubble, not under
// the portrait or the bubble.
std::string CharacterChat(const Parts& p) {
    return Writer::Node(
        "CharacterChat", "0, 0, 0", {R"({"type": "KXGUICharacterDialog"})"},
        {p.Background(), p.Picture("character_icon", "-3.4, -1.3, 0.6", "RecipeIcon.png", 200, 200),
         p.Picture("speech_bubble", "0.9, -1.6, 0.7", "panel.png", 620, 200),
         p.Label("dialog_label", "0.9, -1.4, 0.6"),
         p.Clear("dialog_area_boundary", "0.9, -1.6, 0.65", 540, 150),
         p.Button("skip_button", "3.4, -3.0, 0.6", "btn_green.png", "skip_label", "!!PREFAB_OK")});
}

// A resident moves in: the house's portrait between the two messages, one button.
std::string MoveInDialog(const Parts& p) {
    return Writer::Node(
        "MoveInDialog", "0, 0, 0", {R"({"type": "KXGUIMoveInDialog"})"},
        {p.Background(), p.Window(560, 440), p.Label("character_message_label", "0, 1.5, 0.6"),
         p.Picture("icon", "0, 0.4, 0.6", "RecipeIcon.png", 128, 128),
         p.Label("building_message_label", "0, -0.7, 0.6"),
         p.Button("okay", "0, -1.5, 0.6", "btn_green.png", "okay_label", "!!PREFAB_OK")});
}

// The building's progress: its texts, the meter and time left, a rush for premium, a close.
std::string BuildingProgress(const Parts& p, const Writer& w) {
    return Writer::Node(
        "BuildingProgress", "0, 0, 0", {R"({"type": "KXGUIProgressDialog"})"},
        {p.Background(), p.Window(640, 420), p.Label("building_label", "0, 1.6, 0.6"),
         p.Label("task_label", "0, 0.9, 0.6"),
         ProgressMeterNode(w, "progress_meter", "0, 0.2, 0.6", 400, "track", "fill"),
         p.Label("duration_label", "0, -0.3, 0.6"),
         GroupNode("reward", "0, -0.8, 0.6", {p.Element("reward_marker", "0, 0, 0")}),
         p.Button("rush_button", "1.4, -1.5, 0.6", "btn_green.png", "rush_cost_label"),
         p.Button("close", "-1.4, -1.5, 0.6", "btn_blue.png", "close_label", "!!PREFAB_OK")});
}

// The rating question: a portrait over the message, the answers in a row and "later" between.
std::string RateMeDialog(const Parts& p) {
    return Writer::Node(
        "RateMeDialog", "0, 0, 0", {R"({"type": "KXGUIRateMeDialog"})"},
        {p.Background(), p.Window(640, 420),
         p.Picture("icon", "0, 1.1, 0.6", "RecipeIcon.png", 128, 128),
         p.Label("message_label", "0, 0, 0.6"), p.Element("reward_marker", "0, -0.5, 0.6"),
         p.Button("okay_button", "1.8, -1.4, 0.6", "btn_green.png", "okay_label", "YES"),
         p.Button("cancel_button", "-1.8, -1.4, 0.6", "btn_blue.png", "cancel_label", "NO"),
         p.Button("later_button", "0, -1.4, 0.6", "btn_blue.png", "later_label", "LATER")});
}

// The new level: the window's texts, picture, rewards and portraits, the paper that spins in
// before them, and the one button.
std::string LevelUpScreen(const Parts& p) {
    const std::string windows = Writer::Node(
        "windows", "0, 0, 0.8",
        {Colored(p.Sprite("panel.png", 900, 620), kOpaque), Writer::Body(900, 620), kImage},
        {p.Picture("levelup_ribbon", "0, 2.6, -0.1", "banner.png", 600, 110),
         p.Label("levelup_ribbon_label", "0, 2.6, -0.2", "", kOnButton),
         p.Label("level_label", "-1.2, 1.7, -0.2"),
         p.Label("levelheadline2_label", "-2.6, 1.7, -0.2"),
         p.Label("headline_label", "1.2, 0.9, -0.2"),
         p.Clear("headline_label_boundary", "1.2, 0.9, -0.1", 420, 120),
         p.Picture("headline_image", "-2.2, 0.7, -0.2", "GiftBox.png", 128, 128),
         p.Label("population_label", "0, 0.0, -0.2"), p.Label("reward_label", "-2.6, -0.8, -0.2"),
         p.Element("reward_marker", "0, -0.8, -0.2"), p.Label("unlocked_label", "-2.6, -1.8, -0.2"),
         p.Element("unlocked_marker", "0, -1.8, -0.2")});
    return Writer::Node(
        "LevelUpScreen", "0, 0, 0", {R"({"type": "KXGUILevelUpScreen"})"},
        {p.Background(), windows,
         Inactive(p.Picture("spinning_paper", "0, 0, 0.7", "panel.png", 512, 512)),
         p.Button("okay", "0, -2.9, 0.6", "btn_green.png", "okay_label", "!!PREFAB_OK")});
}

// A button that pulses while it waits to be pressed, 160 x 64 with its label child.
std::string PulseButton(const Parts& p, std::string_view name, std::string_view at,
                        std::string_view text) {
    return Writer::Node(
        name, at,
        {Colored(p.Sprite("btn_green.png", 160, 64), kOpaque), Writer::Body(160, 64), kTap,
         R"({"type": "KXGUIPulseButton", "fields": {"RestingSize": [160, 64], )"
         R"("Amplitude": 1.05, "Period": 0.6}})"},
        {p.Label(std::string(name) + "_label", "0, 0, -0.1", text, kInk)});
}

// One slot of the daily bonus strip, 1.8 units from the next: its day above the icon, the
// amount below. Slot 6 waits hidden in slot 5's place, into which it grows when the roll has
// moved the others one place on.
std::string BonusSlot(const Parts& p, int slot, std::initializer_list<std::string> extra = {}) {
    static const char* const kX[] = {"-3.6", "-1.8", "0", "1.8", "3.6", "3.6"};
    const std::string n = "reward" + std::to_string(slot);
    const std::string x = kX[slot - 1];
    std::vector<std::string> nodes = {
        p.Label(n + "Day_label", x + ", 0.9, 0.6"),
        p.Picture(n + "_icon", x + ", 0.1, 0.6", "RecipeIcon.png", 96, 96),
        p.Label(n + "_label", x + ", -0.7, 0.6")};
    nodes.insert(nodes.end(), extra.begin(), extra.end());
    std::string joined;
    for (const std::string& node : nodes) joined += (joined.empty() ? "" : ",\n  ") + node;
    return joined;
}

// The calendar's strip of six slots, today's first, and the button that collects it.
std::string DailyBonusDialog(const Parts& p) {
    return Writer::Node(
        "DailyBonusDialog", "0, 0, 0", {R"({"type": "KXGUIDailyBonusDialog"})"},
        {p.Background(), p.Window(900, 460),
         p.Picture("titleBackground", "0, 1.8, 0.7", "banner.png", 600, 90),
         p.Label("title_label", "0, 1.8, 0.6", "!!DAILY_BONUS_TITLE"),
         BonusSlot(p, 1, {p.Label("rewardToday_label", "-3.6, 0.9, 0.55", "!!DAILY_BONUS_TODAY")}),
         BonusSlot(p, 2), BonusSlot(p, 3), BonusSlot(p, 4), BonusSlot(p, 5), BonusSlot(p, 6),
         PulseButton(p, "okay", "0, -1.6, 0.6", "!!PREFAB_OK")});
}

// One day of the seasonal games: the characters of a middle day in two staggered rows on the
// left, the event's picture and descriptions on the right, and the first and last days'
// sections over the same window.
std::string QuibblyGamesDialog(const Parts& p) {
    auto portrait = [&p](int i, std::string_view x, std::string_view y) {
        return p.Picture("character_portrait_" + std::to_string(i),
                         std::string(x) + ", " + std::string(y) + ", 0", "RecipeIcon.png", 80, 80);
    };
    auto group = [](std::string_view name, std::initializer_list<std::string> children) {
        return GroupNode(name, "0, 0, 0.6", children);
    };
    return Writer::Node(
        "QuibblyGamesDialog", "0, 0, 0", {R"({"type": "KXGUIQuibblyGamesDialog"})"},
        {p.Background(), p.Window(960, 560),
         p.Label("todays_event_label", "0, 2.2, 0.6", "!!GAMES_TODAYS_EVENT"),
         p.Label("event_title_label", "0, 1.7, 0.6"),
         group("characters", {portrait(0, "-3.6", "0.4"), portrait(1, "-1.8", "0.4"),
                              portrait(2, "-2.7", "-0.4"), portrait(3, "-0.9", "-0.4")}),
         p.Label("event_results_label", "-2.25, -1.2, 0.6"),
         p.Picture("verticle_bar", "-0.1, 0, 0.6", "panel.png", 8, 300),
         p.Picture("event_icon", "2.3, 0.8, 0.6", "RecipeIcon.png", 128, 128),
         group("description_one", {p.Clear("description_one_boundary", "2.3, -0.3, 0.1", 380, 60),
                                   p.Label("description_one_label", "2.3, -0.3, 0")}),
         group("description_two", {p.Clear("description_two_boundary", "2.3, -0.95, 0.1", 380, 60),
                                   p.Label("description_two_label", "2.3, -0.95, 0")}),
         group("first_day", {p.Label("first_day_title_label", "-2.25, 1.0, 0"),
                             p.Picture("first_day_character_portrait", "-2.25, -0.1, 0",
                                       "RecipeIcon.png", 128, 128)}),
         group(
             "last_day",
             {p.Label("last_day_title_one_label", "0, 1.7, 0"),
              p.Label("last_day_character_label", "-2.0, 1.0, 0"),
              p.Picture("last_day_character_portrait", "-2.0, -0.1, 0", "RecipeIcon.png", 128, 128),
              p.Picture("last_day_reward_portrait", "2.0, -0.1, 0", "RecipeIcon.png", 128, 128),
              p.Label("last_day_description_two_label", "0, -1.3, 0")}),
         p.Button("okay", "0, -2.2, 0.6", "btn_green.png", "okay_label", "!!PREFAB_OK")});
}

// One portrait of what a level made available: the icon on its plate.
std::string LevelUpSlot(const Parts& p) {
    return Writer::Node("LevelUpSlot", "0, 0, 0", {R"({"type": "KXGUILevelUpSlot"})"},
                        {p.Picture("slot_background", "0, 0, 0", "panel.png", 120, 120),
                         p.Picture("icon", "0, 0, -0.05", "RecipeIcon.png", 96, 96)});
}

// The premium-spend bubble: 400 x 200 pixels, big enough for its texts on a small screen, its
// two small buttons inside, and full-screen bodies around it that cancel (the touch mask in
// front of the modality enforcer).
std::string HardSpendMicroconfirm(const Parts& p, const Writer& w) {
    auto small = [&w](std::string_view name, std::string_view at, std::string_view frame) {
        return ButtonNode(w, name, at, frame, 150, 60, {});
    };
    auto text = [&w](std::string_view name, std::string_view at) {
        return Scaled(
            Writer::Node(name, at,
                         {Colored(w.Text(""), kInk), R"({"type": "KXGUIShadowedLabel"})"}),
            "1.4");
    };
    return Writer::Node(
        "HardSpendMicroconfirm", "0, 0, 0", {R"({"type": "KXGUIMicroConfirmDialog"})"},
        {p.Background("modality_enforcer"),
         Writer::Node("touch_mask", "0, 0, 0.9", {Writer::Body(100000, 100000), kTap, kButton}),
         Writer::Node("bubble", "0, 0, 0.8", {Colored(w.PanelSprite(400, 200), kOpaque), kImage}),
         text("message", "0, 0.55, 0.6"), text("amount", "0, 0.1, 0.6"),
         small("okay_button", "-0.9, -0.5, 0.6", "btn_green.png"),
         small("cancel_button", "0.9, -0.5, 0.6", "btn_blue.png")});
}

// What is missing as a row of costs, the premium price beside the shop button, and the way out.
std::string InsufficientResourcesDialog(const Parts& p) {
    return Writer::Node(
        "InsufficientResourcesDialog", "0, 0, 0",
        {R"({"type": "KXGUIInsufficientResourcesDialog"})"},
        {p.Background(), p.Window(680, 440), p.Label("title_label", "0, 1.7, 0.6"),
         p.Label("message_label", "0, 0.9, 0.6"), p.Element("reward_marker", "0, 0.1, 0.6"),
         p.Picture("shopping_buttonframe", "1.5, -1.4, 0.7", "btn_blue_active.png", 176, 80),
         p.Button("shopping_button", "1.5, -1.4, 0.6", "btn_green.png", "shopping_label"),
         p.Label("cost_label", "1.5, -0.7, 0.6"), p.Element("cost_marker", "2.5, -0.7, 0.6"),
         p.Picture("nevermind_buttonframe", "-1.5, -1.4, 0.7", "btn_blue_active.png", 176, 80),
         p.Button("nevermind_button", "-1.5, -1.4, 0.6", "btn_blue.png", "nevermind_label",
                  "!!PREFAB_CANCEL")});
}

std::string ClearingScreen(const Parts& p) {
    return Writer::Node(
        "ClearingScreen", "0, 0, 0", {R"({"type": "KXGUIClearingScreen"})"},
        {p.Background(), p.Window(560, 360), p.Label("title_label", "0, 1.3, 0.6"),
         p.Label("message_label", "0, 0.4, 0.6"), p.Label("cost_label", "0, -0.3, 0.6"),
         p.Element("reward_marker", "0, -0.3, 0.6"),
         p.Button("okay_button", "-1.2, -1.2, 0.6", "btn_green.png", "okay_label", "!!PREFAB_OK"),
         p.Button("cancel_button", "1.2, -1.2, 0.6", "btn_blue.png", "cancel_label",
                  "!!PREFAB_CANCEL")});
}

// The parental gate: a question with an answer box, its background and logo shown on request.
std::string AgeGateScreen(const Parts& p, const Writer& w) {
    return Writer::Node(
        "AgeGateScreen", "0, 0, 0", {R"({"type": "KXGUIScreen"})"},
        {Inactive(p.Picture("agegatebackground", "0, 0, 5", "panel.png", 1280, 720)),
         Inactive(p.Picture("logo", "0, 2.2, 2", "banner.png", 512, 128)), p.Background(),
         p.Window(600, 400), p.Label("question_label", "0, 1.2, 0.6", "!!AGE_GATE_QUESTION"),
         p.Button("input_box", "0, 0.2, 0.6", "btn_blue_active.png", "input_label"),
         Inactive(p.Label("invalid_answer", "0, -0.5, 0.6", "!!AGE_GATE_LOCKED")),
         p.Button("submit", "-1.2, -1.2, 0.6", "btn_green.png", "submit_label", "!!PREFAB_OK"),
         p.Button("cancel", "1.2, -1.2, 0.6", "btn_blue.png", "cancel_label", "!!PREFAB_CANCEL"),
         ButtonNode(w, "close", "2.6, 1.8, 0.5", "lock.png", 48, 48, {},
                    R"({"type": "KXGUIButton"})", kOwnColour)});
}

// The help desk: the questions and the way to a grown-up.
std::string HelpScreen(const Parts& p) {
    return Writer::Node(
        "HelpScreen", "0, 0, 0", {R"({"type": "KXGUIScreen"})"},
        {p.Background(), p.Window(560, 400), p.Label("title_label", "0, 1.4, 0.6", "!!HELP_TITLE"),
         p.Button("faq", "0, 0.3, 0.6", "btn_blue.png", "faq_label", "!!HELP_FAQ"),
         p.Button("grownups", "0, -0.6, 0.6", "btn_blue.png", "grownups_label", "!!HELP_GROWNUPS"),
         p.Badge("2.4, 1.6, 0.5"),
         p.Button("close", "0, -1.5, 0.6", "btn_green.png", "close_label", "!!PREFAB_OK")});
}

// The settings: the two switches and the pages behind the menu, two columns.
std::string OptionsScreen(const Parts& p) {
    return Writer::Node(
        "OptionsScreen", "0, 0, 0", {R"({"type": "KXGUIScreen"})"},
        {p.Background(), p.Window(720, 560),
         p.Label("title_label", "0, 2.3, 0.6", "!!OPTIONS_TITLE"),
         p.Label("player_id_label", "0, 3.3, 0.6"),
         p.Toggle("toggle_music", "-1.8, 1.3, 0.6", "!!OPTIONS_MUSIC"),
         p.Toggle("toggle_sfx", "1.8, 1.3, 0.6", "!!OPTIONS_SOUND"),
         p.Button("credits", "-1.8, 0.4, 0.6", "btn_blue.png", "credits_label",
                  "!!OPTIONS_CREDITS"),
         p.Button("parents", "1.8, 0.4, 0.6", "btn_blue.png", "parents_label", "!!OPTIONS_PARENTS"),
         p.Badge("2.6, 0.7, 0.5"),
         p.Button("privacy_policy", "-1.8, -0.5, 0.6", "btn_blue.png", "privacy_label",
                  "!!OPTIONS_PRIVACY"),
         p.Button("eula", "1.8, -0.5, 0.6", "btn_blue.png", "eula_label", "!!OPTIONS_TERMS"),
         p.Button("more_kesto", "-1.8, -1.4, 0.6", "btn_blue.png", "more_label", "!!OPTIONS_MORE"),
         p.Button("facebook", "1.8, -1.4, 0.6", "btn_blue.png", "facebook_label",
                  "!!OPTIONS_SOCIAL"),
         p.Button("debug", "0, -2.2, 0.6", "btn_blue.png", "debug_label", "Debug"),
         p.Button("close", "0, -3.1, 0.6", "btn_green.png", "close_label", "!!PREFAB_OK")});
}

// The busy indicator: a spinning icon over a caption; the builder hides its own sprite.
std::string ActivityIndicator(const Parts& p, const Writer& w) {
    return Writer::Node("ActivityIndicator", "0, 0, 0",
                        {w.Sprite("panel.png", 128, 128),
                         R"({"type": "KXGUIActivityIndicator", "fields": {"piPerSecond": 360}})"},
                        {p.Picture("icon", "0, 0.2, -0.1", "RecipeIcon.png", 48, 48),
                         p.Label("text", "0, -0.4, -0.1", "!!DEMO_DIALOG_LOADING")});
}

}  // namespace

bool WriteBuilderDialogs(const std::filesystem::path& resources, const FrameOf& frameOf,
                         const WriteFile& write) {
    const Writer w(frameOf);
    const Parts p(w);
    const auto prefabs = resources / "Prefabs/GUI";
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> templates = {
        {"Screens/ExpansionDialog",             ExpansionDialog(p)},
        {"Screens/GetJellyDialog",              GetJellyDialog(p)},
        {"Screens/FoundItemScreen",             FoundItemScreen(p)},
        {"Screens/ExplanationDialog",           ExplanationDialog(p)},
        {"Screens/CharacterChat",               CharacterChat(p)},
        {"Screens/MoveInDialog",                MoveInDialog(p)},
        {"Screens/BuildingProgress",            BuildingProgress(p, w)},
        {"Screens/RateMeDialog",                RateMeDialog(p)},
        {"Screens/LevelUpScreen",               LevelUpScreen(p)},
        {"Widgets/LevelUpSlot",                 LevelUpSlot(p)},
        {"Screens/DailyBonusDialog",            DailyBonusDialog(p)},
        {"Screens/QuibblyGamesDialog",          QuibblyGamesDialog(p)},
        {"Screens/HardSpendMicroconfirm",       HardSpendMicroconfirm(p, w)},
        {"Screens/InsufficientResourcesDialog", InsufficientResourcesDialog(p)},
        {"Screens/ClearingScreen",              ClearingScreen(p)},
        {"Screens/AgeGateScreen",               AgeGateScreen(p, w)},
        {"Screens/HelpScreen",                  HelpScreen(p)},
        {"Screens/OptionsScreen",               OptionsScreen(p)},
        {"Widgets/ActivityIndicator",           ActivityIndicator(p, w)},
    };
    // clang-format on
    bool ok = true;
    for (const auto& [path, text] : templates)
        ok = write(prefabs / (path + ".template"), Root(text)) && ok;
    return ok;
}

}  // namespace town::contentgen
