#include "app/contentgen/PromptWidgets.h"

#include <string>

#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

const std::string kTap = R"({"type": "TapButton"})";

// The bubble on its anchor: a light panel whose text wraps to the clear box inside it. The
// anchors sit below the HUD's top bars, above its bottom buttons and at the screen's centre.
std::string TextPrompt(const Writer& w) {
    const std::string bubble =
        Writer::Node("speech_bubble", "0, 0, 0.1",
                     {Colored(w.PanelSprite(720, 170), kOpaque), Writer::Body(720, 170), kTap,
                      R"({"type": "KXGUIButton"})"},
                     {LabelNode(w, "label", "0, 0, -0.1"),
                      ClearNode(w, "label_boundary", "0, 0, 0.05", 640, 120)});
    return Writer::Node("TextPrompt", "0, 0, 0",
                        {R"({"type": "SessionActionTextPromptTemplate", "fields": {"ZDepth": 0.1, )"
                         R"("TopOffset": [0, 0], "CenterOffset": [0, 0], "BottomOffset": [0, 0], )"
                         R"("LowResolutionScale": [0.9, 0.9, 1]}})"},
                        {GroupNode("top", "0, 3.0, 0"), GroupNode("center", "0, 0, 0"),
                         GroupNode("bottom", "0, -2.9, 0"), bubble});
}

// A round badge with the bar beside it; both pulse, and a tap on the bar acts as one on the
// tracker the banner stands on.
std::string QuestReminderBanner(const Writer& w) {
    return Writer::Node(
        "QuestReminder_Banner", "0, 0, 0",
        {Colored(w.Sprite("HudBadge.png", 80, 80), kOpaque), R"({"type": "KXGUIPulseImage"})"},
        {ButtonNode(w, "QuestReminder_Bar", "1.6, 0, 0.02", "banner.png", 240, 56, {},
                    R"({"type": "KXGUIPulseButton"})")});
}

}  // namespace

bool WritePromptWidgets(const std::filesystem::path& resources, const FrameOf& frameOf,
                        const WriteFile& write) {
    const Writer w(frameOf);
    const auto widgets = resources / "Prefabs/GUI/Widgets";
    bool ok = write(widgets / "TextPrompt.template", Root(TextPrompt(w)));
    ok = write(widgets / "QuestReminder_Banner.template", Root(QuestReminderBanner(w))) && ok;
    return ok;
}

}  // namespace town::contentgen
