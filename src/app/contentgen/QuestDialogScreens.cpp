#include "app/contentgen/QuestDialogScreens.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

const std::string kTap = R"({"type": "TapButton"})";
const std::string kButton = R"({"type": "KXGUIButton"})";
const std::string kImage = R"({"type": "KXGUIAtlasImage"})";
const std::string kLabel = R"({"type": "KXGUILabel"})";

// The parts of the quest dialogs from one frame lookup.
class QuestParts {
  public:
    explicit QuestParts(const Writer& w) : w_(w) {}

    // A full-screen body behind the dialog that takes the taps beside it.
    static std::string Background() {
        return Writer::Node("TouchableBackground", "0, 0, 0.95",
                            {Writer::Body(100000, 100000), kTap, kButton});
    }
    std::string Panel(std::string_view name, std::string_view at, int width, int height) const {
        return Writer::Node(
            name, at,
            {Colored(R"({"type": "ZNFrameAtlasSprite", "fields": {"size": [)" +
                         std::to_string(width) + ", " + std::to_string(height) +
                         R"(], "padding": {"left": 24, "right": 24, "top": 24, "bottom": 24}, )"
                         R"("sprite": )" +
                         w_.Frame("panel.png") + "}}",
                     kOpaque),
             Writer::Body(width, height), kImage});
    }
    std::string Label(std::string_view name, std::string_view at, std::string_view text = "",
                      std::string_view colour = kInk) const {
        return Writer::Node(name, at, {Colored(w_.Text(text), colour), kLabel});
    }
    std::string Picture(std::string_view name, std::string_view at, std::string_view frame,
                        int width, int height, std::string_view rgba = kOpaque) const {
        return Writer::Node(name, at, {Colored(w_.Sprite(frame, width, height), rgba), kImage});
    }
    // A 160 x 64 button with its label.
    std::string Button(std::string_view name, std::string_view at, std::string_view frame,
                       std::string_view text) const {
        return Writer::Node(
            name, at,
            {Colored(w_.Sprite(frame, 160, 64), kOpaque), Writer::Body(160, 64), kTap, kButton},
            {Label(std::string(name) + "_label", "0, 0, -0.1", text, LabelOn(frame))});
    }
    static std::string Element(std::string_view name, std::string_view at) {
        return Writer::Node(name, at, {R"({"type": "KXGUIElement"})"});
    }

  private:
    const Writer& w_;
};

// A plain quest dialog: the quest's name under its icon, the first step's count, the reward row
// and "okay"; the status form's find button stands where "okay" does and replaces it.
std::string QuestDialog(const QuestParts& p, std::string_view name) {
    return Writer::Node(
        name, "0, 0, 0", {R"({"type": "KXGUIQuestDialog"})"},
        {QuestParts::Background(), p.Panel("window", "0, 0, 0.8", 600, 420),
         p.Picture("heading", "0, 1.9, 0.7", "banner.png", 300, 60),
         p.Picture("icon", "0, 0.95, 0.6", "HudQuest.png", 96, 96),
         p.Label("description_label", "0, 0.2, 0.6"), Inactive(p.Label("count", "0, -0.3, 0.6")),
         QuestParts::Element("reward_marker", "-0.8, -0.8, 0.6"),
         Inactive(p.Button("find_button", "0, -1.6, 0.6", "btn_blue.png", "")),
         p.Button("okay", "0, -1.6, 0.6", "btn_green.png", "!!PREFAB_OK")});
}

// A quest line's dialog: the portrait on the left over its faint shadow, heading and body on
// the right, the banner naming the big reward with its icon, and the reward row in its window.
std::string QuestLineDialog(const QuestParts& p, std::string_view name) {
    return Writer::Node(
        name, "0, 0, 0", {R"({"type": "KXGUIQuestLineDialog"})"},
        {QuestParts::Background(), p.Panel("window", "0, 0, 0.8", 900, 560),
         p.Picture("portrait_shadow", "-2.9, 0.25, 0.7", "_blank_.png", 220, 220),
         p.Picture("portrait", "-3.0, 0.3, 0.6", "_blank_.png", 220, 220),
         p.Label("dialog_heading", "0.9, 2.2, 0.6"),
         p.Picture("dialog_body_boundary", "0.9, 1.1, 0.7", "panel.png", 520, 120, "1, 1, 1, 0"),
         p.Label("dialog_body", "0.9, 1.4, 0.6"),
         p.Picture("banner", "0.9, 0.2, 0.7", "banner.png", 480, 60),
         p.Label("banner_label", "0.9, 0.2, 0.6"),
         p.Picture("reward_icon", "0.9, -0.7, 0.6", "GiftBox.png", 96, 96),
         Writer::Node("reward_window", "0, -1.65, 0.7", {R"({"type": "KXGUIElement"})"},
                      {p.Panel("reward_window_panel", "0, 0, 0", 640, 110),
                       QuestParts::Element("reward_marker", "-1.2, 0, -0.1")}),
         p.Button("okay", "0, -2.45, 0.6", "btn_green.png", "!!PREFAB_OK")});
}

}  // namespace

bool WriteQuestDialogScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                             const WriteFile& write) {
    const Writer w(frameOf);
    const QuestParts p(w);
    const auto screens = resources / "Prefabs/GUI/Screens";
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> templates = {
        {"QuestStart",         QuestDialog(p, "QuestStart")},
        {"QuestComplete",      QuestDialog(p, "QuestComplete")},
        {"BootyQuestComplete", QuestDialog(p, "BootyQuestComplete")},
        {"QuestStatus",        QuestDialog(p, "QuestStatus")},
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
