#include "app/contentgen/QuestDialogScreens.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/contentgen/Parts.h"
#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

// A plain quest dialog: the banner saying which moment it is (the heading key), the quest's name
// under its icon, the first step's count, the reward row and "okay"; the status form's find
// button stands where "okay" does and replaces it.
std::string QuestDialog(const Parts& p, std::string_view name, std::string_view heading) {
    return Writer::Node(
        name, "0, 0, 0", {R"({"type": "KXGUIQuestDialog"})"},
        {p.Background(), p.Window(600, 420),
         p.Picture("heading", "0, 1.9, 0.7", "banner.png", 360, 60),
         p.Label("heading_label", "0, 1.9, 0.6", heading),
         p.Picture("icon", "0, 0.95, 0.6", "HudQuest.png", 96, 96),
         p.Label("description_label", "0, 0.2, 0.6"), Inactive(p.Label("count", "0, -0.3, 0.6")),
         p.Element("reward_marker", "-0.8, -0.8, 0.6"),
         Inactive(p.Button("find_button", "0, -1.6, 0.6", "btn_blue.png", "find_label")),
         p.Button("okay", "0, -1.6, 0.6", "btn_green.png", "okay_label", "!!PREFAB_OK")});
}

// A quest line's dialog: the portrait on the left over its faint shadow, heading and body on
// the right, the banner naming the big reward with its icon, and the reward row in its window.
std::string QuestLineDialog(const Parts& p, std::string_view name) {
    return Writer::Node(
        name, "0, 0, 0", {R"({"type": "KXGUIQuestLineDialog"})"},
        {p.Background(), p.Window(900, 620),
         p.Picture("portrait_shadow", "-2.9, 0.25, 0.7", "_blank_.png", 220, 220),
         p.Picture("portrait", "-3.0, 0.3, 0.6", "_blank_.png", 220, 220),
         p.Label("dialog_heading", "0.9, 2.2, 0.6"),
         p.Clear("dialog_body_boundary", "0.9, 1.1, 0.7", 520, 120),
         p.Label("dialog_body", "0.9, 1.4, 0.6"),
         p.Picture("banner", "0.9, 0.2, 0.7", "banner.png", 480, 60),
         p.Label("banner_label", "0.9, 0.2, 0.6"),
         p.Picture("reward_icon", "0.9, -0.7, 0.6", "GiftBox.png", 96, 96),
         Writer::Node("reward_window", "0, -1.65, 0.7", {R"({"type": "KXGUIElement"})"},
                      {p.Picture("reward_window_panel", "0, 0, 0", "panel.png", 640, 110),
                       p.Element("reward_marker", "-1.2, 0, -0.1")}),
         p.Button("okay", "0, -2.62, 0.6", "btn_green.png", "okay_label", "!!PREFAB_OK")});
}

}  // namespace

bool WriteQuestDialogScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                             const WriteFile& write) {
    const Writer w(frameOf);
    const Parts p(w);
    const auto screens = resources / "Prefabs/GUI/Screens";
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> templates = {
        {"QuestStart",         QuestDialog(p, "QuestStart",         "!!PREFAB_NEW_QUEST")},
        {"QuestComplete",      QuestDialog(p, "QuestComplete",      "!!PREFAB_QUEST_COMPLETE")},
        {"BootyQuestComplete", QuestDialog(p, "BootyQuestComplete", "!!PREFAB_QUEST_COMPLETE")},
        {"QuestStatus",        QuestDialog(p, "QuestStatus",        "!!PREFAB_QUEST")},
        {"QuestLineStart",     QuestLineDialog(p, "QuestLineStart")},
        {"QuestLineComplete",  QuestLineDialog(p, "QuestLineComplete")},
    };
    // clang-format on
    bool ok = true;
    for (const auto& [name, text] : templates)
        ok = write(screens / (name + ".template"), Root(text)) && ok;
    return ok;
}

}  // namespace town::contentgen
