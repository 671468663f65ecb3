#include "app/contentgen/WorldBarTemplates.h"

#include <string>
#include <string_view>

#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

const char* const kLabel = R"({"type": "KXGUILabel"})";
const char* const kImage = R"({"type": "KXGUIAtlasImage"})";

// A label in dark ink over the light panel.
std::string InkLabel(const Writer& w, const char* name, const char* at) {
    return Writer::Node(name, at, {Colored(w.Text(""), kInk), kLabel});
}

// A tappable button of the frame, with the children given and, when given, its guidance id.
std::string Button(const Writer& w, const char* name, const char* at, const char* frame, int size,
                   std::initializer_list<std::string> children, std::string_view guidanceId = "") {
    const std::string button = guidanceId.empty()
                                   ? std::string(R"({"type": "KXGUIButton"})")
                                   : R"({"type": "KXGUIButton", "fields": {"SessionActionId": ")" +
                                         std::string(guidanceId) + R"("}})";
    return Writer::Node(name, at,
                        {Colored(w.Sprite(frame, size, size), kOpaque), Writer::Body(size, size),
                         R"({"type": "TapButton"})", button},
                        children);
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
        {InkLabel(w, "task_label", "0, 0.34, -0.1"),
         ProgressMeterNode(w, "progress_meter", "-0.8, 0, -0.1", 160, "track", "fill"),
         InkLabel(w, "duration_label", "0, -0.34, -0.1"),
         Button(w, "rush_button", "1.7, 0, -0.1", "btn_green.png", 72,
                {Writer::Node("rush_icon", "-0.16, 0, -0.1",
                              {Colored(w.Sprite("HudJelly.png", 28, 28), kOpaque), kImage}),
                 Writer::Node("rush_cost_label", "0.14, 0, -0.1",
                              {Colored(w.Text(""), kInk), kLabel})},
                "Rush"),
         Button(w, "watch_ad_button", "-1.7, 0, -0.1", "btn_blue.png", 72,
                {Writer::Node("watch_ad_icon", "0, 0, -0.1",
                              {Colored(w.Sprite("MovieIcon.png", 40, 40), kOpaque), kImage})}),
         InkLabel(w, "watch_ad_label", "-1.7, -0.5, -0.1")});
    bool ok = write(widgets / "Timebar.template", Root(timebar));

    // The object's name on a plate.
    const std::string namebar = Writer::Node(
        "Namebar", "0, 0, 0",
        {Colored(w.Sprite("panel.png", 200, 48), kOpaque), R"({"type": "KXGUINamebar"})"},
        {InkLabel(w, "name_label", "0, 0, -0.1")});
    ok = write(widgets / "Namebar.template", Root(namebar)) && ok;
    return ok;
}

}  // namespace town::contentgen
