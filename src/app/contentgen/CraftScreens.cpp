#include "app/contentgen/CraftScreens.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

const std::string kTap = R"({"type": "TapButton"})";

std::string Picture(const Writer& w, std::string_view name, std::string_view at,
                    std::string_view frame, int width, int height) {
    return Writer::Node(name, at,
                        {w.Sprite(frame, width, height), R"({"type": "KXGUIAtlasImage"})"});
}
std::string Label(const Writer& w, std::string_view name, std::string_view at,
                  std::string_view text = "") {
    return Writer::Node(name, at, {w.Text(text), R"({"type": "KXGUILabel"})"});
}
std::string AtlasButton(const Writer& w, std::string_view name, std::string_view at,
                        std::string_view frame, int width, int height,
                        std::initializer_list<std::string> children = {}) {
    return Writer::Node(name, at,
                        {w.Sprite(frame, width, height), Writer::Body(width, height), kTap,
                         R"({"type": "KXGUIAtlasButton"})"},
                        children);
}
std::string Element(std::string_view name, std::string_view at,
                    std::initializer_list<std::string> children = {}) {
    return Writer::Node(name, at, {R"({"type": "KXGUIElement"})"}, children);
}
// The window's panel, taking the touches on its empty parts.
std::string Window(const Writer& w, std::string_view at, int width, int height) {
    return Writer::Node(
        "window", at,
        {R"({"type": "ZNFrameAtlasSprite", "fields": {"pivot": 7, "size": [)" +
             std::to_string(width) + ", " + std::to_string(height) +
             R"(], "padding": {"left": 24, "right": 24, "top": 24, "bottom": 24}, "sprite": )" +
             w.Frame("panel.png") + "}}",
         Writer::Body(width, height), kTap, R"({"type": "KXGUIAtlasImage"})"});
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
         Label(w, "quantity_label", "0.3, -0.3, -0.4")});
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

    // Twelve general slots hang under "slot_marker"; the special offer has its own slot. The
    // window's parts sit in "layout", its upper left corner left of and above the centre.
    const std::string vendor = Writer::Node(
        "VendorScreen", "0, 0, 0", {R"({"type": "KXGUIVendorScreen"})"},
        {Element("layout", "-5, 3, 0",
                 {Window(w, "0, 0, 2", 1000, 600),
                  Picture(w, "buy_tab", "1.5, -4.6, 1.5", "btn_green.png", 300, 80),
                  Picture(w, "_inset", "2.5, -2.4, 1.8", "panel.png", 480, 300),
                  Picture(w, "title", "3.5, -0.1, 1", "banner.png", 300, 60),
                  Picture(w, "title_icon", "3.0, -0.1, 1", "RecipeIcon.png", 48, 48),
                  AtlasButton(w, "close", "9.4, -0.1, 1", "btn_red.png", 64, 64),
                  Element("slot_marker", "0.8, -1.1, 1"),
                  VendorSlotNode(w, "iod_slot", "5.3, -1.5, 1", "KXGUIVendorSlot"),
                  Element("description_group", "5.3, -2.6, 1",
                          {Picture(w, "item_icon", "0, 0, 0", "RecipeIcon.png", 96, 96),
                           Label(w, "item_name_label", "1.1, 0, 0"),
                           Label(w, "item_description_label", "1.1, -0.4, 0"),
                           Label(w, "stock_label", "1.1, -0.8, 0"),
                           Element("price", "3.6, -1.3, 0",
                                   {Label(w, "item_cost_label", "0, 0, 0"),
                                    Picture(w, "item_cost_icon", "-0.5, 0, 0", "HudCoin.png", 32,
                                            32)})}),
                  AtlasButton(w, "buy_button", "6.6, -4.8, 1", "btn_green.png", 160, 64,
                              {Label(w, "buy_label", "0.3, -0.2, -0.1")}),
                  Label(w, "restock_timer_label", "0.8, -5.2, 1"),
                  AtlasButton(w, "skip_button", "2.4, -5.0, 1", "btn_blue.png", 160, 64)})});
    ok = write(prefabs / "Screens/VendorScreen.template", Root(vendor)) && ok;

    const std::string craftingSlot = Writer::Node(
        "CraftingSlot", "0, 0, 0", {R"({"type": "KXGUICraftingSlot"})"},
        {AtlasButton(w, "slot_background", "0, 0, 0", "btn_blue.png", 120, 120),
         Picture(w, "icon", "0.6, -0.5, -0.1", "RecipeIcon.png", 64, 64),
         Label(w, "name_label", "0.1, -1.0, -0.1"), Label(w, "number_label", "0.9, -0.1, -0.1"),
         Picture(w, "checkmark", "0.9, -0.9, -0.2", "toggle_on.png", 32, 32)});
    ok = write(prefabs / "Widgets/CraftingSlot.template", Root(craftingSlot)) && ok;

    const std::string productionSlot =
        Writer::Node("CraftProductionSlot", "0, 0, 0", {R"({"type": "KXGUIProductionSlot"})"},
                     {Picture(w, "background", "0, 0, 0", "panel.png", 90, 90),
                      Picture(w, "icon", "0, 0, -0.1", "_blank_.png", 64, 64),
                      Label(w, "time_label", "0, -0.5, -0.1"),
                      AtlasButton(w, "rush_button", "0, -0.9, -0.1", "btn_green.png", 90, 40,
                                  {Label(w, "rush_cost_label", "0.1, -0.1, -0.1")}),
                      AtlasButton(w, "watch_ad_button", "0, 0.6, -0.1", "btn_blue.png", 90, 40)});
    ok = write(prefabs / "Widgets/CraftProductionSlot.template", Root(productionSlot)) && ok;

    const std::string ingredient =
        Writer::Node("CraftingIngredient", "0, 0, 0", {R"({"type": "KXGUICraftingIngredient"})"},
                     {Picture(w, "icon", "0, 0, 0", "RecipeIcon.png", 48, 48),
                      Label(w, "owned_label", "0.5, 0, 0"), Label(w, "cost_label", "0.8, 0, 0")});
    ok = write(prefabs / "Widgets/CraftingIngredient.template", Root(ingredient)) && ok;

    // The recipe list scrolls sideways in two rows above the production row, left of the panel.
    // Its region is anchored top left: the node stands at the region's bottom-left corner, and
    // the list starts at its top, 260 pixels higher.
    const std::string crafting = Writer::Node(
        "CraftingScreen", "0, 0, 0",
        {R"({"type": "KXGUICraftingScreen", "fields": {"region": {"ref": "layout/list"}}})"},
        {Element("layout", "-5.5, 3.2, 0",
                 {Window(w, "0, 0, 2", 1100, 640),
                  Picture(w, "_inset", "3.3, -2.2, 1.8", "panel.png", 620, 300),
                  Picture(w, "_title", "4.0, -0.1, 1", "banner.png", 300, 60),
                  Picture(w, "left_title_icon", "3.4, -0.1, 1", "RecipeIcon.png", 48, 48),
                  Picture(w, "right_title_icon", "7.2, -0.1, 1", "RecipeIcon.png", 48, 48),
                  AtlasButton(w, "close", "10.4, -0.1, 1", "btn_red.png", 64, 64),
                  Writer::Node("list", "0.4, -3.4, 1",
                               {R"({"type": "ScrollRegion", "fields": {"size": [580, 260]}})",
                                R"({"type": "KXGUIScrollRegion", "fields": {"anchorPosition": 0, )"
                                R"("scrollDirection": 1}})"}),
                  Writer::Node(
                      "recipe_dialog", "6.6, -0.8, 1", {R"({"type": "KXGUICraftingRecipeDialog"})"},
                      {Label(w, "name_label", "0, 0, 0"), Label(w, "time_label", "0.5, -0.4, 0"),
                       Picture(w, "timer_icon", "0, -0.4, 0", "HudStar.png", 32, 32),
                       Element("reward_marker", "0, -0.9, 0"),
                       Picture(w, "ingredient_area", "0, -1.4, 0", "panel.png", 380, 200),
                       Picture(w, "top_secret_treatment", "0.5, -1.6, -0.2", "lock.png", 96, 96)}),
                  AtlasButton(w, "accept_button", "8.0, -4.0, 1", "btn_green.png", 160, 64,
                              {Label(w, "button_label", "0.3, -0.2, -0.1")}),
                  Element("production_slots", "0.4, -5.0, 1", {Element("anchor", "0, 0, 0")})})});
    ok = write(prefabs / "Screens/CraftingScreen.template", Root(crafting)) && ok;
    return ok;
}

}  // namespace town::contentgen
