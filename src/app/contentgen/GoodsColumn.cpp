/*
 * Makes the icons, the HUD node and the row template of the goods column. The node holds two tabs
 * that both name the row template as an asset, along with the anchor, footer and backing the
 * widget refers to. Icons are drawn by the world atlas's own drawing code, so a good looks the
 * same in both places.
 */
#include "app/contentgen/GoodsColumn.h"

#include <initializer_list>
#include <utility>

#include "app/contentgen/IsoCanvas.h"
#include "app/contentgen/WorldFrames.h"

namespace town::contentgen {

namespace {

// Has to match the file WriteGoodsColumnRow writes, since the tabs find the row by this path.
constexpr const char* kRowTemplate = "Prefabs/GUI/Widgets/InventoryWidgetRow";

// A tab button over the column, showing its cookbook's or vendor's icon.
std::string Tab(const Writer& w, std::string_view name, std::string_view at, int id, bool vendor,
                std::string_view icon) {
    // The id alone does not tell the tabs apart: both are made with id 1, and isVendor separates
    // the vendor from the cookbook.
    const std::string fields = R"({"type": "KXGUIInventoryWidgetTab", "fields": {"CookbookId": )" +
                               std::to_string(id) + R"(, "isVendor": )" +
                               (vendor ? "true" : "false") + R"(, "Row": {"asset": ")" +
                               kRowTemplate + R"("}}})";
    return Writer::Node(
        name, at,
        {w.Sprite(icon, 48, 48), Writer::Body(48, 48), R"({"type": "TapButton"})", fields});
}

// 64 x 64 pixel icons, each drawn as its world-atlas frame.
std::vector<NamedImage> Icons(std::initializer_list<const char*> names) {
    constexpr int kIcon = 64;
    std::vector<NamedImage> frames;
    for (const char* name : names) {
        Image img(kIcon, kIcon);
        // The canvas covers the whole image at scale 1, so one canvas unit is one pixel. It draws
        // through a reference to img, which is why the image is moved into the list only after
        // drawing.
        IsoCanvas canvas(img, 0, 0, kIcon, kIcon, 1);
        DrawSmallFrame(canvas, name);
        frames.push_back({name, std::move(img)});
    }
    return frames;
}

}  // namespace

std::vector<NamedImage> GoodsColumnFrames() { return Icons({"IconBread.png", "IconApple.png"}); }

std::vector<NamedImage> HudIconFrames() {
    // Gems, then the quest line's pennant, appended: the frames before keep their places in the
    // atlas.
    return Icons({"IconTicket.png", "IconMoney_1.png", "IconXP_1.png", "IconQuestHouse.png",
                  "IconQuestShop.png", "IconGems.png", "IconQuestLine.png"});
}

std::string GoodsColumnNode(const Writer& w) {
    std::string backing = w.Sprite("panel.png", 80, 240);
    // Turns the sprite into the other component type by editing its text; 13 is the length of
    // "ZNAtlasSprite". If the Writer stopped using that name, find would return npos and replace
    // would throw.
    backing.replace(backing.find("ZNAtlasSprite"), 13, "ZNFrameAtlasSprite");
    // These refs begin with the node's own name because the column sits inside a larger template.
    // The row below is a template root, so its refs are just "icon" and "label".
    const std::string widget =
        R"({"type": "KXGUIInventoryHudWidget", "fields": {"Tabs": [)"
        R"({"ref": "inventory_widget/tab_cookbook"}, {"ref": "inventory_widget/tab_vendor"}], )"
        R"("RowAnchor": {"ref": "inventory_widget/rows"}, "RowOffset": 0.72, )"
        R"("footerAnchor": {"ref": "inventory_widget/footer"}, )"
        R"("backingSprite": {"ref": "inventory_widget/backing"}}})";
    return Writer::Node(
        "inventory_widget", "7.3, 2.2, 2", {widget},
        {Tab(w, "tab_cookbook", "-0.3, 0.3, -0.1", 1, false, "RecipeIcon.png"),
         Tab(w, "tab_vendor", "0.3, 0.3, -0.1", 1, true, "HudMarket.png"),
         GroupNode("rows", "0, -0.45, -0.2"),
         Writer::Node("footer", "0, -2.4, -0.1",
                      {w.Sprite("scroll_thumb.png", 64, 16), R"({"type": "KXGUIImage"})"}),
         Writer::Node("backing", "0, 0, 0.4", {backing})});
}

bool WriteGoodsColumnRow(const Writer& w, const std::filesystem::path& prefabs,
                         const WriteFile& write) {
    // Both the row body and the icon carry a DragButton, each with its own touch body, 80 x 64 and
    // 48 x 48. The label's "0" is a starting text.
    const std::string row = Writer::Node(
        "InventoryWidgetRow", "0, 0, 0",
        {w.Sprite("panel.png", 80, 64), Writer::Body(80, 64), R"({"type": "DragButton"})",
         R"({"type": "KXGUIInventoryWidgetRow", "fields": {"Icon": {"ref": "icon"}, )"
         R"("Label": {"ref": "label"}}})"},
        {Writer::Node(
             "icon", "-0.12, 0, -0.1",
             {w.Sprite("RecipeIcon.png", 48, 48), Writer::Body(48, 48), R"({"type": "DragButton"})",
              R"({"type": "KXGUIPulseButton", "fields": {"RestingSize": [48, 48], )"
              R"("Amplitude": 0.75, "Period": 0.25}})"}),
         LabelNode(w, "label", "0.24, -0.16, -0.1", "0", kOwnColour)});
    return write(prefabs / "Widgets/InventoryWidgetRow.template", Root(row));
}

}  // namespace town::contentgen
