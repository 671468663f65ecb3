#include "app/contentgen/InventoryScreens.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

const std::string kTap = R"({"type": "TapButton"})";
const std::string kElement = R"({"type": "KXGUIElement"})";

std::string Picture(const Writer& w, std::string_view name, std::string_view at,
                    std::string_view frame, int width, int height) {
    return Writer::Node(
        name, at,
        {Colored(w.Sprite(frame, width, height), kOpaque), R"({"type": "KXGUIAtlasImage"})"});
}
std::string Label(const Writer& w, std::string_view name, std::string_view at,
                  std::string_view text = "", std::string_view rgba = kInk) {
    return Writer::Node(name, at, {Colored(w.Text(text), rgba), R"({"type": "KXGUILabel"})"});
}
std::string Group(std::string_view name, std::string_view at,
                  std::initializer_list<std::string> children = {}) {
    return Writer::Node(name, at, {kElement}, children);
}

// One stored thing: 200 x 300 pixels, the picture at the top, the name under it, what it
// makes or its description in the middle and the place or play button at the bottom.
std::string InventorySlot(const Writer& w) {
    const std::string button = Writer::Node(
        "button", "1, -2.65, -0.2",
        {Colored(w.Sprite("btn_green.png", 160, 56), kOpaque), Writer::Body(160, 56), kTap,
         R"({"type": "KXGUIButton"})"},
        {Scaled(Label(w, "place_label", "0, 0, -0.1", "!!PREFAB_PLACE", LabelOn("btn_green.png")),
                "0.8")});
    return Writer::Node(
        "InventorySlot", "0, 0, 0",
        {Colored(w.Sprite("panel.png", 200, 300), kOpaque), R"({"type": "KXGUIInventorySlot"})"},
        {Picture(w, "icon", "1, -0.9, -0.1", "RecipeIcon.png", 150, 150),
         Scaled(Label(w, "name_label", "1, -1.85, -0.1"), "0.8"),
         Scaled(Label(w, "description_label", "1, -2.2, -0.1"), "0.6"),
         Group("makes_info", "1, -2.2, -0.1",
               {Group("makes_icon", "-0.3, 0, 0"),
                Picture(w, "clock_icon", "0.3, 0, 0", "HudStar.png", 24, 24),
                Scaled(Label(w, "makes_per_hour_label", "0.65, 0, 0"), "0.6")}),
         Group("owned_info", "1.6, -0.2, -0.1",
               {Scaled(Label(w, "owned_num_label", "0, 0, 0"), "0.7")}),
         button});
}

// The inventory: the tab bar above a window whose list scrolls the stored things sideways,
// the title and the close button.
std::string InventoryScreen(const Writer& w) {
    return Writer::Node(
        "InventoryScreen", "0, 0, 0",
        {R"({"type": "KXGUIInventoryScreen", "fields": {"region": {"ref": "list"}, )"
         R"("slotTemplate": {"asset": "Prefabs/GUI/Widgets/InventorySlot"}}})"},
        {Writer::Node("TouchableBackground", "0, 0, 0.95",
                      {Writer::Body(100000, 100000), kTap, R"({"type": "KXGUIButton"})"}),
         Writer::Node("window", "0, -0.2, 0.8",
                      {Colored(R"({"type": "ZNFrameAtlasSprite", "fields": {"size": [1140, 420], )"
                               R"("padding": {"left": 24, "right": 24, "top": 24, "bottom": 24}, )"
                               R"("sprite": )" +
                                   w.Frame("panel.png") + "}}",
                               kOpaque),
                       Writer::Body(1140, 420), R"({"type": "KXGUIAtlasImage"})"}),
         Label(w, "name_label", "0, 2.4, 0.6", "!!PREFAB_INVENTORY"),
         Writer::Node("close", "5.4, 2.4, 0.6",
                      {w.Sprite("btn_red.png", 64, 64), Writer::Body(64, 64), kTap,
                       R"({"type": "KXGUIAtlasButton"})"}),
         Writer::Node("tabbar", "-5.2, 1.75, 0.6",
                      {R"({"type": "KXGUITabBar", "fields": {"scrollRegion": {"ref": "list"}, )"
                       R"("onTexture": "tab_active.png", "offTexture": "tab_inactive.png"}})"}),
         Writer::Node("list", "-5.4, -1.7, 0.7",
                      {R"({"type": "ScrollRegion", "fields": {"size": [1080, 320]}})",
                       R"({"type": "KXGUIScrollRegion", "fields": {"anchorPosition": 0, )"
                       R"("scrollDirection": 1}})"})});
}

}  // namespace

bool WriteInventoryScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                           const WriteFile& write) {
    const Writer w(frameOf);
    const auto prefabs = resources / "Prefabs/GUI";
    bool ok = write(prefabs / "Widgets/InventorySlot.template", Root(InventorySlot(w)));
    ok = write(prefabs / "Screens/InventoryScreen.template", Root(InventoryScreen(w))) && ok;
    return ok;
}

}  // namespace town::contentgen
