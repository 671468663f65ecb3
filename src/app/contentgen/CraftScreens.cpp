#include "app/contentgen/CraftScreens.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

const std::string kTap = R"({"type": "TapButton"})";

// These windows' pictures and buttons keep their sprites' own colour.
std::string Picture(const Writer& w, std::string_view name, std::string_view at,
                    std::string_view frame, int width, int height) {
    return PictureNode(w, name, at, frame, width, height, kOwnColour);
}
// A small label: the slot and ingredient texts at a little over half the font's size.
std::string SmallLabel(const Writer& w, std::string_view name, std::string_view at) {
    return Scaled(LabelNode(w, name, at), "0.6");
}
std::string AtlasButton(const Writer& w, std::string_view name, std::string_view at,
                        std::string_view frame, int width, int height,
                        std::initializer_list<std::string> children = {}) {
    return ButtonNode(w, name, at, frame, width, height, children, kAtlasButton, kOwnColour);
}
// The window's panel, taking the touches on its empty parts.
std::string Window(const Writer& w, std::string_view at, int width, int height) {
    return Writer::Node("window", at,
                        {Pivoted(w.PanelSprite(width, height), 7), Writer::Body(width, height),
                         kTap, R"({"type": "KXGUIAtlasImage"})"});
}
// The children of a vendor offer slot, the general ones' and the special one's alike.
std::string VendorSlotNode(const Writer& w, std::string_view name, std::string_view at,
                           std::string_view component) {
    return Writer::Node(
        name, at, {std::string(R"({"type": ")") + std::string(component) + R"("})"},
        {Picture(w, "selection_starburst", "0, 0, 0.1", "btn_blue_active.png", 100, 100),
         AtlasButton(w, "slot_background", "0, 0, 0", "btn_blue.png", 90, 90),
         Picture(w, "icon", "0, 0, -0.1", "RecipeIcon.png", 64, 64),
         Picture(w, "locked_mask", "0, 0, -0.2", "lock.png", 48, 48),
         Picture(w, "quantity_circle", "0.3, -0.3, -0.3", "HudBadge.png", 28, 28),
         SmallLabel(w, "quantity_label", "0.3, -0.3, -0.4")});
}

}  // namespace

bool WriteCraftScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                       const WriteFile& write) {
    const Writer w(frameOf);
    const auto prefabs = resources / "Prefabs/GUI";
    bool ok = true;

    ok = write(prefabs / "Widgets/VendorSlot.template",
               Root(VendorSlotNode(w, "VendorSlot", "0, 0, 0", "KXGUIVendorSlot"))) &&
         ok;

    // Twelve general slots hang under "slot_marker", three rows of four centred in the inset on
    // the left; the special offer has its own slot on the right above the description, the
    // restock timer and its skip button along the bottom left, the buy button bottom right. The
    // window's parts sit in "layout", its upper left corner left of and above the centre.
    const std::string vendor = Writer::Node(
        "VendorScreen", "0, 0, 0", {R"({"type": "KXGUIVendorScreen"})"},
        {GroupNode(
            "layout", "-5, 3, 0",
            {Window(w, "0, 0, 2", 1000, 600),
             Picture(w, "buy_tab", "1.5, -0.5, 1.5", "btn_green.png", 240, 56),
             Picture(w, "_inset", "2.6, -2.75, 1.8", "panel.png", 480, 330),
             Picture(w, "title", "5.2, -0.5, 1", "banner.png", 300, 60),
             Picture(w, "title_icon", "4.3, -0.5, 0.9", "RecipeIcon.png", 48, 48),
             AtlasButton(w, "close", "9.5, -0.5, 1", "btn_red.png", 64, 64),
             GroupNode("slot_marker", "1.13, -1.77, 1"),
             VendorSlotNode(w, "iod_slot", "6.0, -1.6, 1", "KXGUIVendorSlot"),
             GroupNode(
                 "description_group", "5.8, -3.0, 1",
                 {Picture(w, "item_icon", "0, 0, 0", "RecipeIcon.png", 80, 80),
                  InkFromLeftNode(w, "item_name_label", "0.6, 0.25, 0"),
                  InkFromLeftNode(w, "item_description_label", "0.6, -0.1, 0"),
                  InkFromLeftNode(w, "stock_label", "0.6, -0.45, 0"),
                  GroupNode("price", "0.6, -0.95, 0",
                            {Picture(w, "item_cost_icon", "0.16, 0, 0", "HudCoin.png", 32, 32),
                             InkFromLeftNode(w, "item_cost_label", "0.4, 0, 0")})}),
             AtlasButton(w, "buy_button", "8.6, -5.1, 1", "btn_green.png", 200, 64,
                         {LabelNode(w, "buy_label", "0, 0, -0.1", "", LabelOn("btn_green.png"))}),
             InkFromLeftNode(w, "restock_timer_label", "0.4, -5.1, 1"),
             AtlasButton(w, "skip_button", "3.6, -5.1, 1", "btn_blue.png", 160, 64)})});
    ok = write(prefabs / "Screens/VendorScreen.template", Root(vendor)) && ok;

    // A recipe slot stands on its upper left corner: its background gives the list's cell.
    const std::string craftingSlot =
        Writer::Node("CraftingSlot", "0, 0, 0", {R"({"type": "KXGUICraftingSlot"})"},
                     {AtlasButton(w, "slot_background", "0.6, -0.65, 0", "btn_blue.png", 120, 130),
                      Picture(w, "icon", "0.6, -0.5, -0.1", "RecipeIcon.png", 64, 64),
                      Scaled(LabelNode(w, "name_label", "0.6, -1.1, -0.1"), "0.5"),
                      SmallLabel(w, "number_label", "1.0, -0.15, -0.1"),
                      Picture(w, "checkmark", "1.0, -0.85, -0.2", "toggle_on.png", 28, 28)});
    ok = write(prefabs / "Widgets/CraftingSlot.template", Root(craftingSlot)) && ok;

    // A production slot: the product over its time, the rush button below, the watch-ad one above.
    const std::string productionSlot =
        Writer::Node("CraftProductionSlot", "0, 0, 0", {R"({"type": "KXGUIProductionSlot"})"},
                     {Picture(w, "background", "0, 0, 0", "panel.png", 90, 90),
                      Picture(w, "icon", "0, 0.1, -0.1", "_blank_.png", 56, 56),
                      SmallLabel(w, "time_label", "0, -0.32, -0.1"),
                      AtlasButton(w, "rush_button", "0, -0.72, -0.1", "btn_green.png", 90, 40,
                                  {SmallLabel(w, "rush_cost_label", "0, 0, -0.1")}),
                      AtlasButton(w, "watch_ad_button", "0, 0.72, -0.1", "btn_blue.png", 90, 40)});
    ok = write(prefabs / "Widgets/CraftProductionSlot.template", Root(productionSlot)) && ok;

    // An ingredient: its icon with have and need to its right; the widget's own clear sprite
    // gives the panel's column width.
    const std::string ingredient = Writer::Node(
        "CraftingIngredient", "0, 0, 0",
        {Colored(w.Sprite("_blank_.png", 180, 48), "1, 1, 1, 0"),
         R"({"type": "KXGUICraftingIngredient"})"},
        {Picture(w, "icon", "0, 0, 0", "RecipeIcon.png", 48, 48),
         LabelNode(w, "owned_label", "0.5, 0, 0"), LabelNode(w, "cost_label", "0.8, 0, 0")});
    ok = write(prefabs / "Widgets/CraftingIngredient.template", Root(ingredient)) && ok;

    // The recipe list scrolls sideways in two rows in the inset on the left, the production
    // row below it, the recipe panel on the right with the make button under it. The list's
    // region is anchored top left: the node stands at the region's bottom-left corner, and the
    // list starts at its top, 260 pixels higher. The ingredient area stands on its upper left
    // corner, where the panel lays its ingredients out from.
    const std::string crafting = Writer::Node(
        "CraftingScreen", "0, 0, 0",
        {R"({"type": "KXGUICraftingScreen", "fields": {"region": {"ref": "layout/list"}}})"},
        {GroupNode(
            "layout", "-5.5, 3.2, 0",
            {Window(w, "0, 0, 2", 1100, 640),
             Picture(w, "_inset", "3.3, -2.4, 1.8", "panel.png", 620, 300),
             Picture(w, "_title", "5.5, -0.45, 1", "banner.png", 300, 60),
             Picture(w, "left_title_icon", "4.55, -0.45, 0.9", "RecipeIcon.png", 48, 48),
             Picture(w, "right_title_icon", "6.45, -0.45, 0.9", "RecipeIcon.png", 48, 48),
             AtlasButton(w, "close", "10.5, -0.45, 1", "btn_red.png", 64, 64),
             Writer::Node("list", "0.4, -3.8, 1",
                          {R"({"type": "ScrollRegion", "fields": {"size": [580, 260]}})",
                           R"({"type": "KXGUIScrollRegion", "fields": {"anchorPosition": 0, )"
                           R"("scrollDirection": 1}})"}),
             Writer::Node(
                 "recipe_dialog", "6.6, -0.95, 1", {R"({"type": "KXGUICraftingRecipeDialog"})"},
                 {LabelNode(w, "name_label", "2.1, -0.1, 0"),
                  Picture(w, "timer_icon", "0.4, -0.55, 0", "HudStar.png", 32, 32),
                  InkFromLeftNode(w, "time_label", "0.65, -0.55, 0"),
                  GroupNode("reward_marker", "2.6, -0.45, 0"),
                  Writer::Node("ingredient_area", "0, -0.9, 0",
                               {R"({"type": "ZNAtlasSprite", "fields": {"pivot": 7, )"
                                R"("size": [420, 250], "sprite": )" +
                                    w.Frame("panel.png") + "}}",
                                R"({"type": "KXGUIAtlasImage"})"}),
                  Picture(w, "top_secret_treatment", "2.1, -2.1, -0.2", "lock.png", 96, 96)}),
             AtlasButton(
                 w, "accept_button", "8.7, -4.85, 1", "btn_green.png", 200, 64,
                 {LabelNode(w, "button_label", "0, 0, -0.1", "", LabelOn("btn_green.png"))}),
             GroupNode("production_slots", "0.8, -5.0, 1", {GroupNode("anchor", "0, 0, 0")})})});
    ok = write(prefabs / "Screens/CraftingScreen.template", Root(crafting)) && ok;
    return ok;
}

}  // namespace town::contentgen
