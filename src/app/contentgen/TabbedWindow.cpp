#include "app/contentgen/TabbedWindow.h"

#include "app/contentgen/ScreenNodes.h"

namespace town::contentgen {

namespace {

const std::string kTap = R"({"type": "TapButton"})";

// The node with more children after its own; it must have children already.
std::string WithMoreChildren(std::string node, std::initializer_list<std::string> more) {
    std::string tail;
    for (const std::string& child : more) tail += ",\n  " + child;
    return node.insert(node.size() - 2, tail);
}

}  // namespace

std::string TouchBackground() {
    return Writer::Node("TouchableBackground", "0, 0, 0.95",
                        {Writer::Body(100000, 100000), kTap, R"({"type": "KXGUIButton"})"});
}

std::string FramedWindow(const Writer& w, std::string_view at, int width, int height,
                         bool touchable, std::initializer_list<std::string> children) {
    const std::string size = std::to_string(width) + ", " + std::to_string(height);
    const std::string frame =
        Colored(R"({"type": "ZNFrameAtlasSprite", "fields": {"size": [)" + size + "], " +
                    R"("padding": {"left": 24, "right": 24, "top": 24, "bottom": 24}, )"
                    R"("sprite": )" +
                    w.Frame("panel.png") + "}}",
                kOpaque);
    const std::string image = R"({"type": "KXGUIAtlasImage"})";
    if (touchable)
        return Writer::Node("window", at, {frame, Writer::Body(width, height), kTap, image},
                            children);
    return Writer::Node("window", at, {frame, Writer::Body(width, height), image}, children);
}

std::string CloseButton(const Writer& w, std::string_view at) {
    return Writer::Node("close", at,
                        {w.Sprite("btn_red.png", 64, 64), Writer::Body(64, 64), kTap,
                         R"({"type": "KXGUIAtlasButton"})"});
}

std::string TabBar(std::string_view at, std::string_view scrollRegion) {
    const std::string scrolls = scrollRegion.empty() ? ""
                                                     : R"("scrollRegion": {"ref": ")" +
                                                           std::string(scrollRegion) + R"("}, )";
    return Writer::Node("tabbar", at,
                        {R"({"type": "KXGUITabBar", "fields": {)" + scrolls +
                         R"("onTexture": "tab_active.png", "offTexture": "tab_inactive.png"}})"});
}

std::string TabbedListWindow(const Writer& w, std::string_view name,
                             std::string_view screenComponent, std::string_view title,
                             std::initializer_list<std::string> extras) {
    return WithMoreChildren(
        Writer::Node(
            name, "0, 0, 0", {std::string(screenComponent)},
            {TouchBackground(), FramedWindow(w, "0, -0.2, 0.8", 1140, 420, false),
             Label(w, "name_label", "0, 2.4, 0.6", title), CloseButton(w, "5.4, 2.4, 0.6"),
             TabBar("-5.2, 1.75, 0.6", "list"),
             Writer::Node("list", "-5.4, -1.7, 0.7",
                          {R"({"type": "ScrollRegion", "fields": {"size": [1080, 320]}})",
                           R"({"type": "KXGUIScrollRegion", "fields": {"anchorPosition": 0, )"
                           R"("scrollDirection": 1}})"})}),
        extras);
}

std::string ListSlot(const Writer& w, std::string_view name, std::string_view slotComponent,
                     std::initializer_list<std::string> extras) {
    return WithMoreChildren(
        Writer::Node(
            name, "0, 0, 0",
            {Colored(w.Sprite("panel.png", 200, 300), kOpaque), std::string(slotComponent)},
            {Picture(w, "icon", "1, -0.9, -0.1", "RecipeIcon.png", 150, 150),
             Scaled(Label(w, "name_label", "1, -1.85, -0.1"), "0.8"),
             Scaled(Label(w, "description_label", "1, -2.2, -0.1"), "0.6"),
             Group("makes_info", "1, -2.2, -0.1",
                   {Group("makes_icon", "-0.3, 0, 0"),
                    Picture(w, "clock_icon", "0.3, 0, 0", "HudStar.png", 24, 24),
                    Scaled(Label(w, "makes_per_hour_label", "0.65, 0, 0"), "0.6")}),
             Group("owned_info", "1.6, -0.2, -0.1",
                   {Scaled(Label(w, "owned_num_label", "0, 0, 0"), "0.7")})}),
        extras);
}

}  // namespace town::contentgen
