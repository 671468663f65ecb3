/*
 * Assembles the node text of tabbed list windows and of the slots in their lists. TabbedListWindow
 * and ListSlot each build a fixed set of children, then splice the caller's extras in behind them
 * through WithMoreChildren. They return bare nodes, which the caller still has to wrap in Root.
 */
#include "app/contentgen/TabbedWindow.h"

#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

// The node with more children after its own; it must have children already.
std::string WithMoreChildren(std::string node, std::initializer_list<std::string> more) {
    // Inserts before the node's last two characters, taken to close the child list and the node.
    // Each addition brings a leading comma, hence the need for an existing child; with no
    // additions the text stays unchanged.
    std::string tail;
    for (const std::string& child : more) tail += ",\n  " + child;
    return node.insert(node.size() - 2, tail);
}

}  // namespace

std::string CloseButton(const Writer& w, std::string_view at) {
    return ButtonNode(w, "close", at, "btn_red.png", 64, 64, {}, kAtlasButton, kOwnColour);
}

std::string TabBar(std::string_view at, std::string_view scrollRegion) {
    // The trailing comma belongs to this piece, so the JSON stays valid when an empty region drops
    // the whole field.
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
    // The name "list" is used by the tab bar here and by the region reference in callers'
    // screenComponent, so renaming the node breaks both.
    return WithMoreChildren(
        Writer::Node(
            name, "0, 0, 0", {std::string(screenComponent)},
            {TouchBackgroundNode(kScreenWide), FramedWindow(w, "0, -0.2, 0.8", 1140, 420, false),
             LabelNode(w, "name_label", "0, 2.4, 0.6", title), CloseButton(w, "5.4, 2.4, 0.6"),
             TabBar("-5.2, 1.75, 0.6", "list"),
             Writer::Node("list", "-5.4, -1.7, 0.7",
                          {R"({"type": "ScrollRegion", "fields": {"size": [1080, 320]}})",
                           R"({"type": "KXGUIScrollRegion", "fields": {"anchorPosition": 0, )"
                           R"("scrollDirection": 1}})"})}),
        extras);
}

std::string ListSlot(const Writer& w, std::string_view name, std::string_view slotComponent,
                     std::initializer_list<std::string> extras) {
    // The origin is the top left corner: the 150-pixel icon centred at 1, -0.9 covers 15 to 165
    // pixels down. description_label and makes_info share one spot, so only one should show at a
    // time.
    return WithMoreChildren(
        Writer::Node(
            name, "0, 0, 0",
            {Colored(w.Sprite("panel.png", 200, 300), kOpaque), std::string(slotComponent)},
            {PictureNode(w, "icon", "1, -0.9, -0.1", "RecipeIcon.png", 150, 150),
             Scaled(LabelNode(w, "name_label", "1, -1.85, -0.1"), "0.8"),
             Scaled(LabelNode(w, "description_label", "1, -2.2, -0.1"), "0.6"),
             GroupNode("makes_info", "1, -2.2, -0.1",
                       {GroupNode("makes_icon", "-0.3, 0, 0"),
                        PictureNode(w, "clock_icon", "0.3, 0, 0", "HudStar.png", 24, 24),
                        Scaled(LabelNode(w, "makes_per_hour_label", "0.65, 0, 0"), "0.6")}),
             GroupNode("owned_info", "1.6, -0.2, -0.1",
                       {Scaled(LabelNode(w, "owned_num_label", "0, 0, 0"), "0.7")})}),
        extras);
}

}  // namespace town::contentgen
