/*
 * Puts together the JSON text of the credits screen, its long panel and the debug screen, then
 * hands each to the caller's write function. The texts are nested strings from the shared node
 * helpers, which take their sprites from one Writer over the caller's frame lookup. Long runs of
 * children are built in a loop and spliced into the finished parent node just before its end. The
 * screens refer to nodes and templates by name, so a name changed in one place must be changed
 * where it is referred to as well.
 */
#include "app/contentgen/MenuScreens.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/contentgen/Parts.h"
#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

std::string CloseButton(const Writer& w, std::string_view at) {
    return ButtonNode(w, "close", at, "btn_red.png", 64, 64, {});
}

// The credits panel: 540 pixels wide and taller than the region, so it is dragged through;
// its clear "slot_boundary" gives its size from its top left corner.
std::string CreditsSlot(const Writer& w) {
    // Each pair is a label's node name and the text it shows, from top to bottom in this order.
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"title", "Town"},
        {"made_by", "Made by the town team"},
        {"design", "Design"},
        {"design_names", "The town team"},
        {"code", "Programming"},
        {"code_names", "The town team"},
        {"art", "Art"},
        {"art_names", "The town team"},
        {"sound", "Sound"},
        {"sound_names", "The town team"},
        {"testing", "Testing"},
        {"testing_names", "Everyone who played"},
        {"thanks", "Thank you for playing!"},
    };
    // Each child brings its own leading comma, so the text can only follow a child that is already
    // in the node; here that is slot_boundary.
    std::string children;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Positions match 100 pixels a unit: 2.7 is the middle of the 540 pixel width. The
        // thirteenth line lands at -0.6 - 0.9 * 12 = -11.4, still inside the height of 1260
        // pixels; two more lines would run past it.
        const std::string at = "2.7, " + Decimal(-0.6 - 0.9 * static_cast<double>(i)) + ", -0.1";
        children += ",\n  " + LabelNode(w, lines[i].first, at, lines[i].second);
    }
    std::string slot =
        Writer::Node("CreditsSlot", "0, 0, 0", {R"({"type": "KXGUICreditsSlot"})"},
                     {Writer::Node("slot_boundary", "0, 0, 0",
                                   {Colored(R"({"type": "ZNAtlasSprite", "fields": {"pivot": 7, )"
                                            R"("size": [540, 1260], "sprite": )" +
                                                w.Frame("panel.png") + "}}",
                                            "1, 1, 1, 0"),
                                    R"({"type": "KXGUIImage"})"})});
    // The splice point is two characters before the end, so it counts on Node closing its list of
    // children and itself with exactly two characters. A change to that ending, even an added
    // newline, would put the labels in the wrong place and break the JSON.
    slot.insert(slot.size() - 2, children);
    return slot;
}

// The credits screen: the window with a region of 540 x 420 pixels scrolling up and down.
std::string CreditsScreen(const Writer& w) {
    // The region's ref "window/list" is the path of node names below, and slotTemplate is the
    // path, without its extension, at which WriteMenuScreens stores the panel. The window hangs
    // from its top left corner, so its children have positive x and negative y: the title's 3.2 is
    // half of 640 pixels.
    return Writer::Node(
        "CreditsScreen", "0, 0, 0",
        {R"({"type": "KXGUICreditsScreen", "fields": {"region": {"ref": "window/list"}, )"
         R"("slotTemplate": {"asset": "Prefabs/GUI/Widgets/CreditsSlot"}}})"},
        {TouchBackgroundNode(kScreenWide),
         Writer::Node("window", "-3.2, 2.6, 2",
                      {Colored(Pivoted(w.PanelSprite(640, 540), 7), kOpaque),
                       Writer::Body(640, 540), kTap, kImage},
                      {LabelNode(w, "title_label", "3.2, -0.45, -0.5", "!!OPTIONS_CREDITS"),
                       Writer::Node("list", "0.5, -5.1, -0.5",
                                    {R"({"type": "ScrollRegion", "fields": {"size": [540, 420]}})",
                                     R"({"type": "KXGUIScrollRegion", "fields": )"
                                     R"({"anchorPosition": 0, "scrollDirection": 0}})"}),
                       CloseButton(w, "6.1, -0.45, -0.5")})});
}

// The debug screen: a button per debug action in four columns, the switches' labels on their
// buttons, the version and clock lines below and the close button at the top right.
std::string DebugScreen(const Writer& w) {
    struct Row {
        // The name of the button's node.
        const char* button;
        // The name of the label node inside the button.
        const char* label;
        // The text shown at first; for the switches it starts in the OFF state.
        const char* text;
    };
    // clang-format off
    const Row rows[] = {
        {"framerate_counter",                  "framerate_counter_label",        "Framerate Counter: OFF"},
        {"free_edit_button",                   "free_edit_label",                "Free Edit Mode: OFF"},
        {"save_free_edit_button",              "save_free_edit_label",           "Save Free Edit"},
        {"toggle_hit_boxes_button",            "toggle_hit_boxes_label",         "Hit Boxes: OFF"},
        {"toggle_footprints_button",           "toggle_footprints_label",        "Footprints: OFF"},
        {"toggle_expansion_borders_button",    "toggle_expansion_borders_label", "Expansion Borders: OFF"},
        {"add_money_button",                   "add_money_label",                "Add Money"},
        {"add_JJ_button",                      "add_JJ_label",                   "Add Premium"},
        {"add_special_currency_button",        "add_special_currency_label",     "Add Special"},
        {"add_foods_button",                   "add_foods_label",                "Add Foods"},
        {"toggle_rmt_button",                  "toggle_rmt_label",               "Toggle Purchases"},
        {"delete_server_game_button",          "delete_server_game_label",       "Delete Server Game"},
        {"reset_community_event_items_button", "reset_event_items_label",        "Reset Event Items"},
        {"toggle_free_camera",                 "toggle_free_camera_label",       "Free Camera: OFF"},
        {"complete_all_quests",                "complete_all_quests_label",      "Complete Quests"},
        {"level_up",                           "level_up_label",                 "Max Level"},
        {"log_dump",                           "log_dump_label",                 "Log Dump"},
        {"unlock_decos",                       "unlock_decos_label",             "Unlock Decos"},
        {"add_hour_sim_button",                "add_hour_sim_label",             "Add One Hour"},
        {"increment_daily_bonus",              "increment_daily_bonus_label",    "Daily Bonus +1"},
        {"fast_forward",                       "fast_forward_label",             "Fast Forward"},
        {"add_level_button",                   "add_level_label",                "Add Level"},
        {"reset_device_id",                    "reset_device_id_label",          "Reset Device Id"},
    };
    // clang-format on
    std::string buttons;
    // Counts through the rows to give each its cell, filling a line of four before starting the
    // next, so the order of the table is the order on the screen.
    int i = 0;
    for (const Row& row : rows) {
        const int column = i % 4, line = i / 4;
        ++i;
        const std::string at =
            Decimal(-4.5 + 3.0 * column) + ", " + Decimal(2.1 - 0.7 * line) + ", 0.6";
        // At 280 x 56 pixels in steps of 3.0 and 0.7 the buttons keep 20 pixels between columns
        // and 14 between lines.
        buttons +=
            ",\n  " +
            ButtonNode(w, row.button, at, "btn_blue.png", 280, 56,
                       {Scaled(LabelNode(w, row.label, "0, 0, -0.1", row.text, kOnButton), "0.6")});
    }
    std::string screen = Writer::Node(
        "DebugScreen", "0, 0, 0", {R"({"type": "KXGUIDebugScreen"})"},
        {TouchBackgroundNode(kScreenWide), FramedWindow(w, "0, 0, 0.8", 1240, 700, true),
         LabelNode(w, "title_label", "0, 2.9, 0.6", "Debug"), CloseButton(w, "5.7, 2.9, 0.6"),
         Scaled(LabelNode(w, "bundle_version_label", "0, -2.2, 0.6", "Version:"), "0.75"),
         Scaled(LabelNode(w, "sim_time_label", "0, -2.9, 0.6", "+00:00:00:00:00"), "0.75")});
    // The same splice as in CreditsSlot: the nodes listed above are the earlier children that the
    // leading comma needs, and the buttons come after them.
    screen.insert(screen.size() - 2, buttons);
    return screen;
}

}  // namespace

// Returns true only when every write succeeded. All three texts are built before the first one is
// written.
bool WriteMenuScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                      const WriteFile& write) {
    const Writer w(frameOf);
    const auto prefabs = resources / "Prefabs/GUI";
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> templates = {
        {"Screens/CreditsScreen", CreditsScreen(w)},
        {"Widgets/CreditsSlot",   CreditsSlot(w)},
        {"Screens/DebugScreen",   DebugScreen(w)},
    };
    // clang-format on
    bool ok = true;
    // The write stands before "&& ok" so that it still runs after an earlier failure; the other
    // way round, the first failure would skip the remaining templates.
    for (const auto& [path, text] : templates)
        ok = write(prefabs / (path + ".template"), Root(text)) && ok;
    return ok;
}

}  // namespace town::contentgen
