/*
 * Builds GUI templates as JSON text and hands each one to the caller's write callback, under the
 * resources folder. WriteDemoScreens makes one Writer from the frame lookup, builds the widgets
 * and the smaller screens itself and leaves the others to helpers that share this writer. Sprites,
 * bodies and component strings go into nodes, nodes become children of other nodes, and the
 * outermost one passes through Root on its way to the callback. Components point at other nodes by
 * paths of node names, so a name and the refs to it must change together. A failed write turns the
 * final result false but doesn't stop the later ones.
 */
#include "app/contentgen/DemoScreens.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/contentgen/DemoTutorial.h"
#include "app/contentgen/GoodsColumn.h"
#include "app/contentgen/ScreenWriter.h"
#include "app/contentgen/StartupScreens.h"

namespace town::contentgen {

namespace {

// Decides on the separator by whether the output is still empty, not by position: a, b and c with
// ", " give "a, b, c", and no parts give an empty string. Empty parts at the front would leave no
// separator behind, which doesn't show here because the parts are whole nodes.
std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : separator) + part;
    return out;
}

// A square button object in its sprite's own colour: its frame, a body of the frame's size and a
// tap button, with children.
std::string ButtonNode(const Writer& w, std::string_view name, std::string_view at,
                       std::string_view frame, int size,
                       std::initializer_list<std::string> children = {}) {
    // The size goes in twice, as width and as height. Calls with one number after the frame land
    // in this overload; calls with two numbers go straight to the wider one, where component and
    // colour can be chosen too.
    return ButtonNode(w, name, at, frame, size, size, children, R"({"type": "KXGUIButton"})",
                      kOwnColour);
}

// The tab template and an arrow list of three slots.
bool WriteTabAndArrowList(const Writer& w, const std::filesystem::path& prefabs,
                          const WriteFile& write) {
    bool ok = true;
    // 100 pixels wide, so neighbouring tabs stand 99 pixels apart.
    const std::string tab = Writer::Node(
        "MarketplaceTab", "0, 0, 0",
        {w.Sprite("tab_inactive.png", 100, 48), Writer::Body(100, 48), R"({"type": "TapButton"})",
         R"({"type": "KXGUITabButton"})"},
        {PictureNode(w, "icon", "0.2, -0.04, -0.1", "RecipeIcon.png", 40, 40, kOwnColour)});
    // The write stands to the left of && so that it runs even when ok is already false. With the
    // two sides swapped, one failure would skip the templates after it.
    ok = write(prefabs / "Widgets/MarketplaceTab.template", Root(tab)) && ok;

    // Slot n is a button with the picture "slot_<n>" and its lock icon; slot 0 is the top.
    auto slot = [&w](int n, std::string_view at) {
        const std::string id = std::to_string(n);
        // The number goes into all three names: slot(2, ...) makes button_2 holding slot_2 and
        // locked_icon_2. The lock has depth -0.2 against the picture's -0.1, so it is drawn in
        // front of it.
        return ButtonNode(w, "button_" + id, at, "_blank_.png", 72,
                          {PictureNode(w, "slot_" + id, "0.04, -0.04, -0.1", "RecipeIcon.png", 64,
                                       64, kOwnColour),
                           PictureNode(w, "locked_icon_" + id, "0.44, -0.44, -0.2", "lock.png", 24,
                                       24, kOwnColour)});
    };
    // Each ref is a path of node names that starts at a child of the template's root, so
    // "multiple/button_1/slot_1" runs through the group and the button to the picture. The paths
    // spell out the names that slot() and the tree below produce; renaming a node or adding a slot
    // means changing this string as well.
    const std::string fields =
        R"({"type": "KXGUIArrowList", "fields": {"m_pAtlasImages": [)"
        R"({"ref": "multiple/button_1/slot_1"}, {"ref": "multiple/button_2/slot_2"}, )"
        R"({"ref": "multiple/button_3/slot_3"}], "m_nSelectedAtlasImageIndex": 1, )"
        R"("m_pUpButton": {"ref": "multiple/up_arrow"}, )"
        R"("m_pDownButton": {"ref": "multiple/down_arrow"}, )"
        R"("m_pNonSelectedColor": [0.5, 0.5, 0.5, 1], "m_pSingleItemParent": {"ref": "single"}, )"
        R"("m_pMultipleItemParent": {"ref": "multiple"}, )"
        R"("m_pSingleItemImage": {"ref": "single/single_button/single_image"}}})";
    // The slots stand 0.8 apart at heights 0, -0.8 and -1.6, with the arrows above and below them.
    // The "single" group sits at -0.8, so its one button takes the place of the middle slot. Both
    // groups are written here without an inactive mark; the list component gets a ref to each.
    const std::string list = Writer::Node(
        "DemoArrowList", "0, 0, 0", {fields},
        {GroupNode("multiple", "0, 0, 0",
                   {ButtonNode(w, "up_arrow", "0.12, 0.6, 0", "arrow_left.png", 48),
                    slot(1, "0, 0, 0"), slot(2, "0, -0.8, 0"), slot(3, "0, -1.6, 0"),
                    ButtonNode(w, "down_arrow", "0.12, -2.44, 0", "arrow_right.png", 48)}),
         GroupNode("single", "0, -0.8, 0",
                   {ButtonNode(w, "single_button", "0, 0, 0", "_blank_.png", 72,
                               {PictureNode(w, "single_image", "0.04, -0.04, -0.1",
                                            "RecipeIcon.png", 64, 64, kOwnColour),
                                PictureNode(w, "single_locked_icon", "0.44, -0.44, -0.2",
                                            "lock.png", 24, 24, kOwnColour)})})});
    ok = write(prefabs / "Screens/DemoArrowList.template", Root(list)) && ok;
    return ok;
}

// The end-of-service screen: a full-screen background, the logo with its title, the message and
// the button that quits.
bool WriteSunsetScreen(const Writer& w, const std::filesystem::path& prefabs,
                       const WriteFile& write) {
    // Depth grows away from the viewer: the background at 5 lies behind the logo and message at 2,
    // and the button at 1 is in front. Background and logo start inactive, and the title, being a
    // child of the logo, is hidden along with it. The message and the button are active from the
    // start.
    const std::string sunset = Writer::Node(
        "SunsetScreen", "0, 0, 0", {R"({"type": "KXGUIScreen"})"},
        {Inactive(Writer::Node("agegatebackground", "0, 0, 5",
                               {w.PanelSprite(1280, 720), R"({"type": "KXGUIAtlasImage"})"})),
         Inactive(Writer::Node(
             "logo", "0, 1.6, 2",
             {w.Sprite("banner.png", 512, 128), R"({"type": "KXGUIAtlasImage"})"},
             {LabelNode(w, "title_label", "0, 0, -0.1", "!!SUNSET_TITLE", kOwnColour)})),
         LabelNode(w, "message_label", "0, 0.2, 2", "!!SUNSET_MESSAGE", kOwnColour),
         ButtonNode(w, "submit", "0, -1.6, 1", "btn_green.png", 160, 64,
                    {LabelNode(w, "submit_label", "0, 0, -0.1", "!!PREFAB_OK", kOwnColour)},
                    R"({"type": "KXGUIButton"})", kOwnColour)});
    return write(prefabs / "Screens/SunsetScreen.template", Root(sunset));
}

// The confirmation dialog: a window with a title bar, the message, a row for costs, and the
// accept and cancel buttons; a full-screen background behind it swallows the taps beside it.
// Every depth lies below 1, in front of the screens it is opened over.
bool WriteConfirmationDialog(const Writer& w, const std::filesystem::path& prefabs,
                             const WriteFile& write) {
    // Sized for a small screen: the texts stay legible at the scales error dialogs give them.
    auto label = [&w](std::string_view name, std::string_view at, std::string_view colour,
                      std::string_view scale) {
        // The text is left empty, so the template fixes only the name, place, colour and scale.
        // The scale is applied to the finished label node, which is why a boundary for its text
        // has to be measured in unscaled pixels.
        return Scaled(LabelNode(w, name, at, "", colour), scale);
    };
    auto labelled = [&](std::string_view name, std::string_view at, std::string_view frame,
                        std::string_view labelName) {
        // The label's colour is picked from the frame by LabelOn, so a button given another frame
        // gets its matching text colour without a second change. Component and button colour are
        // left to the overload's defaults.
        return ButtonNode(w, name, at, frame, 240, 88,
                          {label(labelName, "0, 0, -0.1", LabelOn(frame), "1.5")});
    };
    // Depths fall from the window at 0.8 through the title bar at 0.75 (0.8 - 0.05) and the
    // message boundary at 0.7 to the texts and buttons at 0.6. A new part needs a depth below 0.8
    // to show in front of the window. The reward marker is an empty group that holds the place for
    // the costs, and the two buttons stand at -2 and 2, evenly about the middle.
    const std::string dialog = Writer::Node(
        "ConfirmationDialog", "0, 0, 0", {R"({"type": "KXGUIConfirmationDialog"})"},
        {TouchBackgroundNode(kScreenWide),
         FramedWindow(w, "0, 0, 0.8", 1120, 600, false,
                      {PictureNode(w, "titlebackground", "0, 2.2, -0.05", "banner.png", 800, 150)}),
         label("title_label", "0, 2.2, 0.6", kInk, "2.8"),
         label("message_label", "0, 0.6, 0.6", kInk, "1.6"),
         // Clear; the message wraps to it. The label is drawn 1.6 times its own size, so the
         // 620 pixels measured against its text give lines of about 990 inside the window.
         ClearNode(w, "message_label_boundary", "0, 0.6, 0.7", 620, 160),
         GroupNode("reward_marker", "0, -0.4, 0.6"),
         labelled("okay_button", "-2, -1.9, 0.6", "btn_green.png", "okay_label"),
         labelled("cancel_button", "2, -1.9, 0.6", "btn_blue.png", "cancel_label")});
    return write(prefabs / "Screens/ConfirmationDialog.template", Root(dialog));
}

// The save-choice screen: two messages (each with a twin behind it), the server's and the
// device's boxes side by side with a button under each, and the frame and arrow that mark one.
// Its depths lie below 1, as the confirmation dialog's, in front of the loading screen.
bool WriteSaveGameScreen(const Writer& w, const std::filesystem::path& resources,
                         const WriteFile& write) {
    // Component strings used by several nodes below; the lambdas capture them by reference, so
    // they must stay declared ahead of them.
    const std::string label = R"({"type": "KXGUILabel"})";
    const std::string image = R"({"type": "KXGUIAtlasImage"})";
    // Dark ink, legible on the cream window, the boxes and the green buttons.
    auto text = [&](std::string_view name, std::string_view at) {
        // Starts empty and has no fixed width or scale; both the messages and the texts in the
        // boxes and buttons are made here, so a change of ink reaches all of them.
        return Writer::Node(name, at, {Colored(w.Text(""), kInk), label});
    };
    auto box = [&](const std::string& side, const std::string& info, std::string_view at) {
        // Names are built from the side: "server" gives the node server with title_server,
        // level_server, money_server, jelly_server and timeStamp_server. The info text is passed
        // in separately because its two names, infoText1 and infoText2, don't follow that pattern.
        return Writer::Node(
            side, at, {SaveGameBoxSprite(440, 300), R"({"type": "KXGUIElement"})"},
            {text(info, "0, 1.2, -0.1"), text("title_" + side, "0, 0.9, -0.1"),
             text("level_" + side, "0, 0.4, -0.1"), text("money_" + side, "0, 0, -0.1"),
             text("jelly_" + side, "0, -0.4, -0.1"), text("timeStamp_" + side, "0, -0.9, -0.1")});
    };
    auto button = [&](const std::string& side, std::string_view at) {
        // The side comes first in these names, unlike in the boxes: "local" gives local_button
        // with local_label inside it.
        return ButtonNode(w, side + "_button", at, "btn_green.png", 320, 64,
                          {text(side + "_label", "0, 0, -0.1")}, R"({"type": "KXGUIButton"})",
                          kOwnColour);
    };
    // Depths step down in small amounts so that each layer has its own: window 0.9, message strip
    // 0.88, the twins 0.87, the messages 0.86, boxes and buttons 0.85, frame 0.84, arrow 0.83. A
    // twin is offset by 0.02 to the right and down, which makes it read as a shadow. The frame is
    // 470 by 330 against a box's 440 by 300, so it reaches past the edges. It lies in front of the
    // boxes, but their texts, at 0.85 - 0.1 = 0.75, are still in front of it.
    const std::string screen = Writer::Node(
        "SaveGame", "0, 0, 0", {R"({"type": "SaveGameScreen"})"},
        {Writer::Node("window", "0, 0, 0.9",
                      {w.PanelSprite(1120, 640), Writer::Body(1120, 640),
                       R"({"type": "TapButton"})", image}),
         PictureNode(w, "message_label_boundary", "0, 2.45, 0.88", "banner.png", 960, 96,
                     kOwnColour),
         text("message3_bottom", "0.02, 2.63, 0.87"), text("message3", "0, 2.65, 0.86"),
         text("message2_bottom", "0.02, 2.23, 0.87"), text("message2", "0, 2.25, 0.86"),
         box("server", "infoText1", "-2.6, -0.1, 0.85"),
         box("local", "infoText2", "2.6, -0.1, 0.85"), button("server", "-2.6, -2.3, 0.85"),
         button("local", "2.6, -2.3, 0.85"),
         Writer::Node("highLight", "0, 0, 0.84",
                      {R"({"type": "ZNFrameAtlasSprite", "fields": {"size": [470, 330], )"
                       R"("padding": {"left": 16, "right": 16, "top": 16, "bottom": 16}, )"
                       R"("sprite": )" +
                           w.Frame("btn_blue_active.png") + "}}",
                       image}),
         PictureNode(w, "saveGameArrow", "0, 0, 0.83", "arrow_left.png", 64, 64, kOwnColour)});
    // This template goes directly into Prefabs, not into Prefabs/GUI as the other screens do,
    // which is why the function takes the resources folder.
    return write(resources / "Prefabs/SaveGame.template", Root(screen));
}

// The main HUD: the quest column at the upper left, the experience, coin and premium bars along
// the top, the goods column at the right, the mode buttons along the bottom, the friend-town
// title, the edit form's pieces and the debug line. Every depth lies between 1 and 5, behind
// the dialogs opened over it.
bool WriteStandardUI(const Writer& w, const std::filesystem::path& prefabs,
                     const WriteFile& write) {
    const std::string image = R"({"type": "KXGUIAtlasImage"})";
    const std::string pulse = R"({"type": "KXGUIPulseImage"})";
    const std::string label = R"({"type": "KXGUILabel"})";
    const std::string tap = R"({"type": "TapButton"})";
    // A guidance id, when given, lets guided play find and press the button.
    auto button = [&](std::string_view name, std::string_view at, std::string_view frame,
                      std::initializer_list<std::string> children = {},
                      std::string_view guidanceId = "") {
        // Without an id the component has no fields at all, rather than an empty SessionActionId.
        // A given id is put into the JSON as it stands, so it must not contain quotes or
        // backslashes.
        const std::string component =
            guidanceId.empty() ? std::string(R"({"type": "KXGUIAtlasButton"})")
                               : R"({"type": "KXGUIAtlasButton", "fields": {"SessionActionId": ")" +
                                     std::string(guidanceId) + R"("}})";
        // Sprite and touch body are given the same 64 by 64 pixels, so the area that takes taps
        // matches the picture.
        return Writer::Node(
            name, at, {w.Sprite(frame, 64, 64), Writer::Body(64, 64), tap, component}, children);
    };
    // The store and community-event buttons pulse to draw the eye; the menus hide them as such.
    auto hudPulseButton = [&](std::string_view name, std::string_view at, std::string_view frame) {
        // RestingSize repeats the sprite's size inside the component string; the three pairs of 64
        // have to be changed together.
        return Writer::Node(name, at,
                            {w.Sprite(frame, 64, 64), Writer::Body(64, 64), tap,
                             R"({"type": "KXGUIPulseButton", "fields": {"RestingSize": [64, 64], )"
                             R"("Amplitude": 1.5, "Period": 0.2}})"});
    };
    auto text = [&](std::string_view name, std::string_view at, std::string_view shown) {
        // A label with the writer's default text colour. The string may be a literal such as "0",
        // a text key starting with "!!", or empty.
        return Writer::Node(name, at, {w.Text(shown), label});
    };
    auto pulseButton = [&](std::string_view name, std::string_view at, std::string_view frame) {
        // The smaller sibling of hudPulseButton: the same component and pulse, but 48 pixels in
        // sprite, body and RestingSize.
        return Writer::Node(name, at,
                            {w.Sprite(frame, 48, 48), Writer::Body(48, 48), tap,
                             R"({"type": "KXGUIPulseButton", "fields": {"RestingSize": [48, 48], )"
                             R"("Amplitude": 1.5, "Period": 0.2}})"});
    };
    auto bar = [&](std::string_view name, std::string_view at, std::string_view icon,
                   std::string_view iconFrame, std::string_view amount) {
        // The bar and its icon each carry their own pulse component, so either can be addressed by
        // itself. The icon sits at the left end, at -0.86, and the amount starts as "0" until
        // something sets it.
        return Writer::Node(
            name, at, {w.Sprite("HudBar.png", 192, 40), pulse},
            {Writer::Node(icon, "-0.86, 0, -0.1", {w.Sprite(iconFrame, 40, 40), pulse}),
             text(amount, "0.2, 0, -0.1", "0")});
    };
    // Kept in a vector because the fence pieces are added in a loop further down. Child depths add
    // to their parent's: the quest button lies at 2 + 1 = 3, its badge at 2.9 and the count at
    // 2.8, which is how to check that a new node stays between 1 and 5. The xp fill starts 0
    // pixels wide on a track of 140, so the meter begins empty. The counter on the settings button
    // and the three friend-town title parts start inactive.
    std::vector<std::string> nodes = {
        GroupNode("upperleft", "-7.4, 3.3, 2",
                  {button("quest", "0, 0, 1", "HudQuest.png",
                          {Writer::Node("red_button", "0.26, 0.26, -0.1",
                                        {w.Sprite("HudBadge.png", 28, 28), image},
                                        {text("quest_count", "0, 0, -0.1", "0")})},
                          kTutorialButtonId),
                   GroupNode("quest_marker", "0, -0.8, 0"),
                   // Just above the column's first place, whose tracker it must not count as
                   // scrolled off.
                   pulseButton("quest_scroll_up", "0, -0.6, 0", "arrow_left.png"),
                   pulseButton("quest_scroll_down", "0, -3.8, 0", "arrow_right.png")}),
        Writer::Node(
            "happyface", "-4.0, 4.0, 2", {w.Sprite("HudBar.png", 192, 40), image},
            {Writer::Node(
                 "xp_meter", "0.1, 0, -0.05",
                 {R"({"type": "KXGUIProgressMeter", "fields": {"meter": {"ref": "happyface/xp_meter/xp_track"}, )"
                  R"("fill": {"ref": "happyface/xp_meter/xp_fill"}}})"},
                 {PictureNode(w, "xp_track", "0, 0, 0.02", "meter_track.png", 140, 24, kOwnColour),
                  PictureNode(w, "xp_fill", "0, 0, 0.01", "meter_fill.png", 0, 24, kOwnColour)}),
             Writer::Node("levelup_bar_star", "-0.86, 0, -0.1",
                          {w.Sprite("HudStar.png", 40, 40), pulse},
                          {text("level_label", "0, 0, -0.1", "1")}),
             text("amount_xp_label", "0.2, 0, -0.1", ""),
             text("happy_label", "0.2, -0.36, -0.1", "!!HAPPINESS")}),
        bar("money_bar", "-1.2, 4.0, 2", "coin_icon", "HudCoin.png", "money_label"),
        bar("jj_bar", "1.6, 4.0, 2", "jj_icon", "HudJelly.png", "premium_label"),
        Writer::Node(
            "special_bar", "4.4, 4.0, 2", {w.Sprite("HudBar.png", 192, 40), image},
            {PictureNode(w, "special_icon", "-0.86, 0, -0.1", "_blank_.png", 40, 40, kOwnColour),
             text("special_label", "0.2, 0, -0.1", "")}),
        GoodsColumnNode(w),
        Inactive(PictureNode(w, "wendle_title_bg", "0, 3.1, 3", "banner.png", 256, 64, kOwnColour)),
        Inactive(PictureNode(w, "wendle_title_icon", "-1.0, 3.1, 2.5", "HudFriend.png", 48, 48,
                             kOwnColour)),
        Inactive(text("wendle_title_label", "0.2, 3.1, 2.5", "")),
        button("settings", "7.4, -3.9, 2", "HudSettings.png",
               {Inactive(Writer::Node("red_counter", "0.26, 0.26, -0.1",
                                      {w.Sprite("HudBadge.png", 28, 28), image},
                                      {text("red_counter_label", "0, 0, -0.1", "0")}))}),
        hudPulseButton("marketplace", "6.5, -3.9, 2", "HudMarket.png"),
        button("inventory", "5.6, -3.9, 2", "HudInventory.png"),
        button("edit", "4.7, -3.9, 2", "EditModeIcon_Off.png", {}, kTutorialEditButtonId),
        button("editpath_toggle", "4.7, -3.0, 2", "EditToggle_Building.png"),
        hudPulseButton("community_event", "-6.5, -3.9, 2", "_blank_.png"),
        button("wendle", "-7.4, -3.9, 2", "HudFriend.png"),
        PictureNode(w, "edit_mode_fish_person", "-7.4, -2.9, 2", "EditMode_FishPerson.png", 64, 64,
                    kOwnColour),
        PictureNode(w, "edit_mode_text", "0, -3.5, 2", "banner.png", 256, 48, kOwnColour),
        PictureNode(w, "edit_mode_fence_post", "-1.9, -3.5, 2", "scroll_thumb.png", 24, 48,
                    kOwnColour),
        PictureNode(w, "edit_mode_placard", "1.9, -3.5, 2", "scroll_thumb.png", 24, 48, kOwnColour),
        Writer::Node("debug_info", "0, 3.35, 1", {w.Text(""), label}),
    };
    // The fence along the bottom edge in edit form.
    for (int n = 1; n <= 14; ++n)
        nodes.push_back(Writer::Node("edit_mode_bar_" + std::to_string(n),
                                     Decimal(-7.43 + 1.14 * (n - 1)) + ", -4.4, 3",
                                     {w.Sprite("EditModeBar.png", 91, 16), image}));
    // Made without children at first; the list collected above is spliced into the finished text
    // afterwards.
    std::string hud = Writer::Node(
        "StandardUI", "0, 0, 0",
        {R"({"type": "KXGUIStandardScreen", "fields": {"FoodDeliverySize": [48, 48]}})"}, {});
    // Position size() - 1 is just before the last character, which has to be the node's closing
    // brace. The children key then becomes the object's last member. This relies on Node ending
    // its text with that brace, without a newline after it, and on the node having no children key
    // yet.
    hud.insert(hud.size() - 1, R"(, "children": [)"
                               "\n  " +
                                   Joined(nodes, ",\n  ") + "]");
    return write(prefabs / "Screens/StandardUI.template", Root(hud));
}

}  // namespace

// Returns true only if every write succeeded. Templates after a failed one are still attempted, so
// one run reports as much as it can through the callback.
bool WriteDemoScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                      const WriteFile& write) {
    const Writer w(frameOf);
    // The GUI folder for the widgets and screens; the save-choice screen alone is placed from the
    // resources folder.
    const auto prefabs = resources / "Prefabs/GUI";
    bool ok = true;

    // An icon with a prefix and an amount to its right.
    const std::string reward =
        Writer::Node("RewardWidget", "0, 0, 0",
                     {w.Sprite("RecipeIcon.png", 64, 64), R"({"type": "KXGUIRewardWidget"})"},
                     {LabelNode(w, "reward_prefix_label", "0.69, -0.2, 0", "", kOwnColour),
                      LabelNode(w, "reward_label", "0.69, -0.2, 0", "", kOwnColour)});
    ok = write(prefabs / "Widgets/RewardWidget.template", Root(reward)) && ok;
    // A quest tracker of the HUD's column: the quest's icon over its own round background.
    const std::string questIcon = Writer::Node(
        "QuestIcon", "0, 0, 0",
        {w.Sprite("HudQuest.png", 64, 64), Writer::Body(64, 64), R"({"type": "TapButton"})",
         R"({"type": "KXGUIQuestTrackerSlot"})"},
        {Writer::Node("questbackground", "0, 0, 0.05", {w.Sprite("HudBadge.png", 72, 72)})});
    // The background is 72 pixels to the icon's 64 and lies 0.05 behind it, so it shows around the
    // icon's edge.
    ok = write(prefabs / "Widgets/QuestIcon.template", Root(questIcon)) && ok;
    // Writes the row as a template of its own; the column that belongs to it is placed in the HUD
    // by GoodsColumnNode.
    ok = WriteGoodsColumnRow(w, prefabs, write) && ok;

    // A body far larger than any screen, taking every touch that reaches it.
    const std::string background = Writer::Node(
        "TouchableBackground", "0, 0, 0",
        {R"({"type": "KXGUIElement"})", Writer::Body(100000, 100000), R"({"type": "TapButton"})"});
    // The node has a body and a tap button but no sprite, so it takes touches without drawing
    // anything.
    ok = write(prefabs / "Widgets/TouchableBackground.template", Root(background)) && ok;

    const std::string button = R"({"type": "TapButton"})";
    // The root has neither sprite nor body, so beside the button this screen shows nothing and
    // takes no touches.
    const std::string accept = Writer::Node(
        "AcceptUI", "0, 0, 0", {R"({"type": "KXGUIAcceptUI"})"},
        {ButtonNode(w, "accept", "-0.8, -2.4, 1", "btn_green.png", 160, 64,
                    {LabelNode(w, "accept_label", "0.5, -0.2, -0.1", "!!PREFAB_OK", kOwnColour)},
                    R"({"type": "KXGUIButton"})", kOwnColour)});
    ok = write(prefabs / "Screens/AcceptUI.template", Root(accept)) && ok;

    // A vertical list of twenty slots in a region with a bar, and a spinner. The slots wait in
    // an inactive "items" node until a list builder hangs them under the region's marker.
    const std::string upperLeft = R"("pivot": 7, )";
    // Adds the pivot by editing the sprite's text: the field goes in just before the "size" key,
    // and its trailing comma keeps the JSON valid. The key must be there, since an insert at npos
    // throws std::out_of_range.
    auto sprite = [&](std::string_view frame, int width, int height) {
        std::string text = w.Sprite(frame, width, height);
        return text.insert(text.find(R"("size")"), upperLeft);
    };
    std::vector<std::string> items;
    // Item 1 is item_01 at height 0, item 10 is item_10 at -5.4 and item 20 is item_20 at -11.4.
    // The padding to two digits makes the names sort in list order.
    for (int i = 1; i <= 20; ++i) {
        const std::string n = std::to_string(i);
        const std::string at = "0, " + Decimal(-0.6 * (i - 1)) + ", 0";
        items.push_back(
            Writer::Node("item_" + std::string(i < 10 ? "0" : "") + n, at,
                         {sprite("btn_blue.png", 500, 56), R"({"type": "KXGUIScrollListElement"})"},
                         {Writer::Node("label", "0.3, -0.28, -0.1",
                                       {w.Text("Item " + n), R"({"type": "KXGUILabel"})"})}));
    }
    std::string itemsNode = GroupNode("items", "0.1, -0.1, 0", {});
    // The first "layer" key belongs to the items node itself, as its children go in behind it. As
    // with the pivot, a text without that key would make the insert throw.
    itemsNode.insert(itemsNode.find(R"("layer")"), R"("active": false, )");
    // The same splice as for the HUD: the rows go in before the closing brace of a node that was
    // made with an empty child list.
    itemsNode.insert(itemsNode.size() - 1, R"(, "children": [)"
                                           "\n  " +
                                               Joined(items, ",\n  ") + "]");
    // Twenty rows of 56 pixels come to 1120 even without gaps, nearly three times the region's
    // 380, so the list has to scroll. The track is 380 high as well, to match the region, and the
    // rows are 500 wide inside its 540. The spinner's sheet has 4 by 3 = 12 frames and plays 12
    // per second, one full turn each second.
    const std::string scrollList = Writer::Node(
        "DemoScrollList", "0, 0, 0",
        {R"({"type": "KXGUIScrollableDialog", "fields": {"region": {"ref": "window/list"}}})"},
        {Writer::Node(
            "window", "-3.2, 2.2, 2",
            {Pivoted(w.PanelSprite(640, 440), 7), Writer::Body(640, 440), button,
             R"({"type": "KXGUIAtlasImage"})"},
            {Writer::Node("list", "0.3, -4.15, -0.5",
                          {R"({"type": "ScrollRegion", "fields": {"size": [540, 380]}})",
                           R"({"type": "KXGUIScrollRegion", "fields": {"anchorPosition": 0, )"
                           R"("scrollDirection": 0, "scrollBar": {"ref": "window/bar"}}})"},
                          {itemsNode}),
             Writer::Node(
                 "bar", "5.8, -0.35, -0.5",
                 {R"({"type": "KXGUIScrollBar", "fields": {"scrollDirection": 0, )"
                  R"("scrollBar": {"ref": "window/bar/track"}, "thumb": {"ref": "window/bar/thumb"}}})"},
                 {Writer::Node(
                      "track", "0, 0, 0",
                      {sprite("scroll_track.png", 24, 380), R"({"type": "KXGUIAtlasImage"})"}),
                  Writer::Node(
                      "thumb", "0, 0, -0.1",
                      {sprite("scroll_thumb.png", 24, 48), R"({"type": "KXGUIAtlasImage"})"})}),
             Writer::Node(
                 "spinner", "5.76, -0.02, -0.5",
                 {R"({"type": "ZNAnimatedAtlasSprite", "fields": {"pivot": 7, "size": [32, 32], )"
                  R"("frameLayout": {"size": [32, 32], "layout": [4, 3], "count": 12}, )"
                  R"("framesPerSecond": 12, "sprite": )" +
                  w.Frame("spinner_sheet.png") + "}}"})})});
    ok = write(prefabs / "Screens/DemoScrollList.template", Root(scrollList)) && ok;

    // The window takes the touches on its empty parts, the mask dims what lies behind.
    const std::string dialog = Writer::Node(
        "DemoDialog", "0, 0, 0", {R"({"type": "KXGUIModalDialog"})"},
        {PictureNode(w, "touch_mask", "-6.4, 4.8, 0", "_blank_.png", 1280, 960, kOwnColour),
         Writer::Node("window", "-3.2, 2.2, 2",
                      {w.PanelSprite(640, 440), Writer::Body(640, 440), button,
                       R"({"type": "KXGUIAtlasImage"})"}),
         Writer::Node(
             "title_label", "-1.2, 1.9, 1",
             {w.Text("!!DEMO_DIALOG_TITLE"),
              R"({"type": "KXGUIShadowedLabel", "fields": {"Shadow": {"ref": "title_label/title_shadow"}}})"},
             {LabelNode(w, "title_shadow", "0.02, -0.02, 0.05", "!!DEMO_DIALOG_TITLE",
                        kOwnColour)}),
         GroupNode("reward_marker", "-1.5, 1.2, 1"),
         ProgressMeterNode(w, "loading", "-0.96, 0.1, 1", 192, "loading_track", "loading_fill"),
         Writer::Node("okay_button", "-0.8, -0.9, 1",
                      {w.Sprite("btn_green.png", 160, 64), Writer::Body(160, 64), button,
                       R"({"type": "TwoShadeButton"})",
                       R"({"type": "KXGUIButton", "fields": {"analyticsTag": "DemoDialog_okay"}})"},
                      {LabelNode(w, "okay_label", "0.5, -0.2, -0.1", "!!PREFAB_OK", kOwnColour)}),
         Writer::Node("pulse_button", "1.8, -0.9, 1",
                      {w.Sprite("MovieIcon.png", 64, 64), Writer::Body(64, 64), button,
                       R"({"type": "KXGUIPulseButton", "fields": {"RestingSize": [64, 64], )"
                       R"("Amplitude": 1.5, "Period": 0.5}})"}),
         Writer::Node("activity", "-2.9, -1.2, 1",
                      {R"({"type": "KXGUIActivityIndicator", "fields": {"SessionActionId": )"
                       R"("ActivityIndicator", "piPerSecond": 3.14159}})"},
                      {PictureNode(w, "icon", "0, 0, 0", "arrow_right.png", 32, 32, kOwnColour),
                       LabelNode(w, "text", "0.4, 0, 0", "!!DEMO_DIALOG_LOADING", kOwnColour)})});
    // The title's shadow is a second label with the same text key, offset by 0.02 and 0.05 further
    // back, and the title finds it through its Shadow ref. A new title key has to be set in both
    // places.
    ok = write(prefabs / "Screens/DemoDialog.template", Root(dialog)) && ok;
    // The helpers share only the const writer and the callback, so none of them needs another to
    // have run first.
    ok = WriteTabAndArrowList(w, prefabs, write) && ok;
    ok = WriteSunsetScreen(w, prefabs, write) && ok;
    ok = WriteConfirmationDialog(w, prefabs, write) && ok;
    ok = WriteSaveGameScreen(w, resources, write) && ok;
    ok = WriteStandardUI(w, prefabs, write) && ok;
    return ok;
}

}  // namespace town::contentgen
