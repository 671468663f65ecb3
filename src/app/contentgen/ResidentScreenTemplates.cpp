/*
 * Builds, as text, the templates for the two character screens, the task row and the small check
 * box and pop-up parts, and hands each to the caller's write function. The two helpers at the top
 * return node text that is nested into a screen: the wish panel goes into both screens, the
 * costume strip into the idle one. Components find their parts by node name or by a path counted
 * from below the screen's root, so names and nesting here are a contract, not just layout.
 * Renaming or moving a node means changing the path strings that spell it. Nothing is kept between
 * calls, and the templates can be written in any order.
 */
#include "app/contentgen/ResidentScreenTemplates.h"

#include <string>

#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

// The wish panel: the full view two levels above its rush button, the hungry view the parent
// of the full-time label; the hungry view starts hidden.
std::string WishWidget(const Writer& w, const std::string& at, const std::string& path) {
    // The path prefix must end in a slash and lead from below the screen's root to this panel's
    // parent, because the meter is given its full place. With "window/" that becomes
    // "window/wish_widget/full/wish_progress_meter". The rush_row group supplies the extra level
    // between the rush button and the full view; without it, two levels up from the button would
    // be wish_widget itself. The watch-ad button is a child of neither view, so switching them
    // leaves it alone. The grant button's RestingSize repeats its 96 by 56 size, so change both
    // together.
    return Writer::Node(
        "wish_widget", at, {R"({"type": "KXGUICharacterWishWidget"})"},
        {GroupNode(
             "full", "0, 0, 0",
             {LabelNode(w, "wish_progress_label", "0, 0.4, -0.1"),
              ProgressMeterNode(w, "wish_progress_meter", "-0.4, 0, -0.1", 160, "track", "fill",
                                path + "wish_widget/full/wish_progress_meter"),
              GroupNode("rush_row", "1.4, 0, -0.1",
                        {ButtonNode(
                            w, "rush_wish_button", "0, 0, 0", "btn_green.png", 72, 72,
                            {PictureNode(w, "rush_icon", "-0.16, 0, -0.1", "HudJelly.png", 28, 28),
                             LabelNode(w, "wish_rush_cost_label", "0.14, 0, -0.1")})})}),
         Inactive(GroupNode(
             "hungry", "0, 0, 0",
             {PictureNode(w, "wish_icon", "-1.5, 0.1, -0.1", "RecipeIcon.png", 64, 64),
              LabelNode(w, "wish_name_label", "0, 0.45, -0.1"),
              LabelNode(w, "wish_full_time_label", "0, 0.15, -0.1"),
              LabelNode(w, "reward_title_label", "-0.5, -0.2, -0.1"),
              LabelNode(w, "wish_xp_reward_label", "0.2, -0.2, -0.1"),
              PictureNode(w, "soft_currency_icon", "0.55, -0.2, -0.1", "HudCoin.png", 28, 28),
              LabelNode(w, "wish_soft_reward_label", "0.85, -0.2, -0.1"),
              LabelNode(w, "wish_count_label", "-1.5, -0.45, -0.1"),
              ButtonNode(w, "grant_wish_button", "1.5, -0.05, -0.1", "btn_green.png", 96, 56,
                         {LabelNode(w, "grant_wish_label", "0, 0, -0.1", "!!PREFAB_OK")},
                         R"({"type": "KXGUIPulseButton", "fields": {"RestingSize": [96, 56], )"
                         R"("Amplitude": 1.2, "Period": 0.5}})")})),
         ButtonNode(w, "watch_ad_button", "-1.5, 0, -0.1", "btn_blue.png", 64, 64,
                    {PictureNode(w, "watch_ad_icon", "0, 0, -0.1", "MovieIcon.png", 40, 40)})});
}

// A strip of three portrait slots with its arrows and the single-item view, under its parent.
std::string CostumeStrip(const Writer& w, const std::string& at) {
    // The number goes into all three names, which must agree with the image paths below. For
    // example, slot 2 gives button_2 holding slot_2 and locked_icon_2, reached as
    // "multiple/button_2/slot_2". The writer is captured by reference, which is fine because the
    // lambda is used only within this call.
    auto slot = [&w](int n, const std::string& y) {
        const std::string id = std::to_string(n);
        return ButtonNode(
            w, "button_" + id, "0, " + y + ", 0", "_blank_.png", 72, 72,
            {PictureNode(w, "slot_" + id, "0, 0, -0.1", "RecipeIcon.png", 64, 64),
             PictureNode(w, "locked_icon_" + id, "0.24, -0.24, -0.2", "lock.png", 24, 24)});
    };
    // Unlike the wish panel, the strip takes no path from its caller. It therefore has to be a
    // direct child of a node named "window" that itself stands directly under the screen's root,
    // or none of the references below lead to their nodes.
    const std::string base = "window/character_portrait_parent/strip/";
    // Each raw piece ends just after the opening quote of a path, and the next piece begins with
    // the rest of that path and its closing quote. The first reference thus joins up as
    // "window/character_portrait_parent/strip/multiple/button_1/slot_1". The quotes at the seams
    // belong to the JSON, so an edit has to keep them paired.
    const std::string fields =
        R"({"type": "KXGUIArrowList", "fields": {"m_pAtlasImages": [)"
        R"({"ref": ")" +
        base + R"(multiple/button_1/slot_1"}, {"ref": ")" + base +
        R"(multiple/button_2/slot_2"}, {"ref": ")" + base +
        R"(multiple/button_3/slot_3"}], "m_nSelectedAtlasImageIndex": 1, "m_pUpButton": {"ref": ")" +
        base + R"(multiple/up_arrow"}, "m_pDownButton": {"ref": ")" + base +
        R"(multiple/down_arrow"}, "m_pNonSelectedColor": [0.6, 0.6, 0.6, 1], )"
        R"("m_pSingleItemParent": {"ref": ")" +
        base + R"(single"}, "m_pMultipleItemParent": {"ref": ")" + base +
        R"(multiple"}, "m_pSingleItemImage": {"ref": ")" + base +
        R"(single/single_button/single_image"}}})";
    // The node names here have to spell the same route as the base path above. Neither view is
    // written inactive; the list component has references to both parents. The single view stands
    // at height -0.4, the same place as the middle of the three slots, which are 0.8 apart.
    return GroupNode(
        "character_portrait_parent", at,
        {Writer::Node(
            "strip", "0, 0, 0", {fields},
            {GroupNode("multiple", "0, 0, 0",
                       {ButtonNode(w, "up_arrow", "0, 0.62, 0", "arrow_left.png", 40, 40, {}),
                        slot(1, "0.4"), slot(2, "-0.4"), slot(3, "-1.2"),
                        ButtonNode(w, "down_arrow", "0, -1.82, 0", "arrow_right.png", 40, 40, {})}),
             GroupNode("single", "0, -0.4, 0",
                       {ButtonNode(
                           w, "single_button", "0, 0, 0", "_blank_.png", 72, 72,
                           {PictureNode(w, "single_image", "0, 0, -0.1", "RecipeIcon.png", 64, 64),
                            PictureNode(w, "single_locked_icon", "0.24, -0.24, -0.2", "lock.png",
                                        24, 24)})})})});
}

}  // namespace

// Answers true only when all six writes succeed. A failed write does not stop the later ones, so
// after a false the remaining templates have still been handed to the write function.
bool WriteResidentScreenTemplates(const std::filesystem::path& resources, const FrameOf& frameOf,
                                  const WriteFile& write) {
    const Writer w(frameOf);
    // Only the task row goes under Widgets; the check box, its tick and the pop-up text go under
    // Screens beside the two full screens.
    const auto prefabs = resources / "Prefabs/GUI";
    // The write call stands to the left of && in each step below. With the operands swapped, the
    // first failure would short-circuit and skip every later template.
    bool ok = true;

    // The costume strip and the wish on the left, the task list on the right; the unlock
    // bubble stands over the strip while a locked costume is picked.
    const std::string idle = Writer::Node(
        "CharacterIdleScreen", "0, 0, 0",
        {R"({"type": "KXGUICharacterIdleScreen", "fields": {"region": {"ref": "window/list"}}})"},
        {PanelNode(
             w, "window", "0, 0, 2", 1000, 600,
             {LabelNode(w, "character_name_label", "-3, 2.6, -0.1"),
              CostumeStrip(w, "-4.3, 1.4, -0.1"), WishWidget(w, "-1.8, -2.1, -0.1", "window/"),
              LabelNode(w, "tasks_title_label", "2, 2.6, -0.1"),
              GroupNode("steps_marker", "2, 2.2, -0.1"),
              Writer::Node("list", "0.2, -2.3, -0.5",
                           {R"({"type": "ScrollRegion", "fields": {"size": [460, 420]}})",
                            R"({"type": "KXGUIScrollRegion", "fields": {"anchorPosition": 0, )"
                            R"("scrollDirection": 0}})"}),
              Inactive(PanelNode(w, "Dialogue_bubble", "-1.35, 1.0, -0.6", 290, 200, {})),
              Inactive(LabelNode(w, "costume_unlock_label", "-2.4, 1.4, -0.7")),
              ButtonNode(w, "close", "4.7, 2.7, -0.2", "btn_red.png", 48, 48, {})}),
         TouchBackgroundNode()});
    // A lower z is nearer the viewer: the strip is at -0.1, the bubble at -0.6 and its text at
    // -0.7. The unlock text is a sibling of the bubble, not its child, and both start inactive, so
    // showing one does not show the other. The region reference "window/list" depends on the list
    // staying directly under the window.
    ok = write(prefabs / "Screens/CharacterIdleScreen.template", Root(idle)) && ok;

    // The task part (name, rewards, meter, rush and watch-ad) before the wish, so the screen's
    // own children are found first by name.
    const std::string busy = Writer::Node(
        "CharacterBusyScreen", "0, 0, 0", {R"({"type": "KXGUICharacterBusyScreen"})"},
        {PanelNode(
             w, "window", "0, 0, 2", 900, 480,
             {PictureNode(w, "character_portrait", "-3.2, 1.2, -0.1", "_blank_.png", 128, 128),
              LabelNode(w, "character_name_label", "-3.2, 0.2, -0.1"),
              GroupNode(
                  "task_part", "1, 0.9, -0.1",
                  {GroupNode(
                      "task_meter_row", "0, 0, 0",
                      {LabelNode(w, "task_name_label", "0, 0.9, -0.1"),
                       LabelNode(w, "reward_title_label", "-1.2, 0.5, -0.1"),
                       LabelNode(w, "task_xp_reward_label", "-0.4, 0.5, -0.1"),
                       PictureNode(w, "soft_currency_icon", "0.1, 0.5, -0.1", "HudCoin.png", 28,
                                   28),
                       LabelNode(w, "task_soft_reward_label", "0.45, 0.5, -0.1"),
                       ProgressMeterNode(
                           w,
                           "task_progress_meter", "-0.4, 0, -0.1", 200, "track", "fill",
                           "window/task_part/task_meter_row/task_progress_meter"),
                       LabelNode(w, "task_progress_label", "-0.4, -0.35, -0.1"),
                       ButtonNode(
                           w, "rush_task_button", "1.9, 0, -0.1", "btn_green.png", 80, 64,
                           {PictureNode(w, "rush_icon", "-0.18, 0, -0.1", "HudJelly.png", 28, 28),
                            LabelNode(w, "task_rush_cost_label", "0.16, 0, -0.1")}),
                       ButtonNode(w, "task_watch_ad_button", "3.0, 0, -0.1", "btn_blue.png", 64, 64,
                                  {PictureNode(w, "watch_ad_icon", "0, 0, -0.1", "MovieIcon.png",
                                               40, 40)})})}),
              WishWidget(w, "1, -1.3, -0.1", "window/"),
              ButtonNode(w, "close", "4.2, 2.1, -0.2", "btn_red.png", 48, 48, {})}),
         TouchBackgroundNode()});
    // The order matters because reward_title_label, soft_currency_icon, rush_icon and
    // watch_ad_icon occur in both the task part and the wish panel. A first-match search by name
    // reaches the task's copy only while the task part comes first. The task meter's path is
    // written out in full, so it has to follow any change to the task_part or task_meter_row
    // groups.
    ok = write(prefabs / "Screens/CharacterBusyScreen.template", Root(busy)) && ok;

    // A row: the "window" frame gives its size; the name has the top line to itself, the
    // duration and the rewards share the bottom one. The unlocked view holds the do-task button,
    // the locked view the target's portrait and the level badges.
    const std::string row = Writer::Node(
        "TaskWidget", "0, 0, 0", {R"({"type": "KXGUITaskWidget"})"},
        {PanelNode(w, "window", "2.2, -0.45, 0", 440, 90, {}),
         InkFromLeftNode(w, "task_name_label", "0.2, -0.25, -0.1"),
         InkFromLeftNode(w, "task_duration_label", "0.2, -0.64, -0.1"),
         InkFromLeftNode(w, "reward_title_label", "0.8, -0.64, -0.1"),
         InkFromLeftNode(w, "task_xp_reward_label", "2.1, -0.64, -0.1"),
         PictureNode(w, "soft_currency_icon", "2.55, -0.64, -0.1", "HudCoin.png", 24, 24),
         InkFromLeftNode(w, "task_soft_reward_label", "2.75, -0.64, -0.1"),
         PictureNode(w, "task_bonus_icon", "3.32, -0.45, -0.1", "RecipeIcon.png", 32, 32),
         GroupNode("unlocked", "0, 0, 0",
                   {ButtonNode(w, "do_task_button", "3.9, -0.45, -0.1", "btn_green.png", 72, 56,
                               {LabelNode(w, "do_task_label", "0, 0, -0.1", "!!PREFAB_OK")})}),
         GroupNode("locked", "0, 0, 0",
                   {Inactive(PictureNode(w, "locked_icon_backing", "3.9, -0.45, -0.1",
                                         "_blank_.png", 72, 72)),
                    PictureNode(w, "locked_icon", "3.9, -0.45, -0.2", "lock.png", 56, 56),
                    Inactive(PictureNode(w, "locked_level_icon", "3.9, -0.45, -0.2", "HudStar.png",
                                         48, 48)),
                    Inactive(LabelNode(w, "locked_level_label", "3.9, -0.45, -0.3")),
                    Inactive(PictureNode(w, "locked_level_icon_small", "4.2, -0.7, -0.3",
                                         "HudStar.png", 24, 24)),
                    Inactive(LabelNode(w, "locked_level_label_small", "4.2, -0.7, -0.4"))})});
    // The do-task button and the lock share the spot 3.9, -0.45, and both views are written
    // active, so whoever shows a row has to hide one of them. Within the locked view the depths
    // stack the backing at -0.1, the lock or star at -0.2 and the level text at -0.3, with the
    // small badge and its text in front of the large star. At 100 pixels a unit, the 440 by 90
    // frame centred at 2.2, -0.45 puts the row's origin at its top left corner.
    ok = write(prefabs / "Widgets/TaskWidget.template", Root(row)) && ok;

    ok = write(prefabs / "Screens/CheckBox.template",
               Root(PictureNode(w, "CheckBox", "0, 0, 0", "toggle_off.png", 32, 32))) &&
         ok;
    // The tick is a template of its own, not a child of the box. At 28 pixels against 32, it
    // leaves a 2 pixel margin on each side when centred on the box.
    ok = write(prefabs / "Screens/CheckBoxTick.template",
               Root(PictureNode(w, "CheckBoxTick", "0, 0, 0", "toggle_on.png", 28, 28))) &&
         ok;
    // A criterion's text starts right of its check box and stays inside the bubble.
    ok = write(prefabs / "Screens/PopUpText.template",
               Root(Scaled(InkFromLeftNode(w, "PopUpText", "0, 0, 0"), "0.6"))) &&
         ok;
    return ok;
}

}  // namespace town::contentgen
