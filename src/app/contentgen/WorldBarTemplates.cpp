#include "app/contentgen/WorldBarTemplates.h"

#include <string>
#include <string_view>

#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

// A tappable button of the frame, with the children given and, when given, its guidance id.
std::string Button(const Writer& w, const char* name, const char* at, const char* frame, int size,
                   std::initializer_list<std::string> children, std::string_view guidanceId = "") {
    const std::string button = guidanceId.empty()
                                   ? std::string(R"({"type": "KXGUIButton"})")
                                   : R"({"type": "KXGUIButton", "fields": {"SessionActionId": ")" +
                                         std::string(guidanceId) + R"("}})";
    return ButtonNode(w, name, at, frame, size, size, children, button);
}

}  // namespace

bool WriteWorldBarTemplates(const std::filesystem::path& resources, const FrameOf& frameOf,
                            const WriteFile& write) {
    const Writer w(frameOf);
    const auto widgets = resources / "Prefabs/GUI/Widgets";

    // What the action is, its meter with the time left below, the rush button with its price
    // to the right (guidance finds it as the selected object's "Rush") and the watch-ad button
    // to the left.
    const std::string timebar = Writer::Node(
        "Timebar", "0, 0, 0",
        {Colored(w.Sprite("panel.png", 240, 112), kOpaque), R"({"type": "KXGUITimebar"})"},
        {LabelNode(w, "task_label", "0, 0.34, -0.1"),
         ProgressMeterNode(w, "progress_meter", "-0.8, 0, -0.1", 160, "track", "fill"),
         LabelNode(w, "duration_label", "0, -0.34, -0.1"),
         Button(w, "rush_button", "1.7, 0, -0.1", "btn_green.png", 72,
                {PictureNode(w, "rush_icon", "-0.16, 0, -0.1", "HudJelly.png", 28, 28),
                 LabelNode(w, "rush_cost_label", "0.14, 0, -0.1")},
                "Rush"),
         Button(w, "watch_ad_button", "-1.7, 0, -0.1", "btn_blue.png", 72,
                {PictureNode(w, "watch_ad_icon", "0, 0, -0.1", "MovieIcon.png", 40, 40)}),
         LabelNode(w, "watch_ad_label", "-1.7, -0.5, -0.1")});
    bool ok = write(widgets / "Timebar.template", Root(timebar));

    // The object's name on a plate.
    const std::string namebar = Writer::Node(
        "Namebar", "0, 0, 0",
        {Colored(w.Sprite("panel.png", 200, 48), kOpaque), R"({"type": "KXGUINamebar"})"},
        {LabelNode(w, "name_label", "0, 0, -0.1")});
    ok = write(widgets / "Namebar.template", Root(namebar)) && ok;
    return ok;
}

}  // namespace town::contentgen
