/*
 * Builds the store's two templates, the window and the single offer that fills its list. Both
 * start from the shared skeletons TabbedListWindow and ListSlot and pass their own parts as extra
 * children. The window refers to the offer by asset path and to the list by node name, so those
 * strings must match the file written here and the node the skeleton makes.
 */
#include "app/contentgen/StoreScreens.h"

#include <string>
#include <string_view>

#include "app/contentgen/ScreenWriter.h"
#include "app/contentgen/TabbedWindow.h"

namespace town::contentgen {

namespace {

// Built during static initialisation, so MarketplaceSlot must not be called from another file's
// static initialiser, where this could still be unconstructed.
const std::string kTap = R"({"type": "TapButton"})";

// One offer: 200 x 300 pixels, the icon at the top, the name under it, the information in the
// middle and the buy button at the bottom, with the looks the slot switches between stacked
// over each other.
std::string MarketplaceSlot(const Writer& w) {
    // The size 160 x 56 appears three times, in the sprite, the body and RestingSize; change them
    // together, or the picture, the touch area and the pulse no longer agree.
    const std::string button = Writer::Node(
        "button", "0, 0, 0",
        {Colored(w.Sprite("btn_green.png", 160, 56), kOpaque), Writer::Body(160, 56), kTap,
         R"({"type": "KXGUIPulseButton", "fields": {"RestingSize": [160, 56], )"
         R"("Amplitude": 1.1, "Period": 0.3}})"},
        {Scaled(LabelNode(w, "price_label", "0, 0, -0.1", "", LabelOn("btn_green.png")), "0.8"),
         PictureNode(w, "purchase_icon", "-0.4, 0, -0.1", "CoinStack.png", 32, 32)});
    // Has the live button's size and its group's position, so switching between the two does not
    // move anything.
    const std::string disabled = ButtonNode(
        w, "button_disabled", "0, 0, 0", "btn_green_disabled.png", 160, 56,
        {Scaled(LabelNode(w, "button_label_disabled", "0, 0, -0.1", "!!PREFAB_LOCKED", kInk),
                "0.8")});
    // Positions count from the slot's top left corner at 100 pixels to a unit: the button groups
    // at 1, -2.65 are centred 265 pixels down, so a 56-pixel button ends at 293 of 300. Depth
    // decides what the dimmer darkens: the buttons at -0.2 lie behind it at -0.25, while the lock
    // and the banners, from -0.3 on, stay bright in front.
    return ListSlot(
        w, "MarketplaceSlot", R"({"type": "KXGUIMarketplaceSlot"})",
        {Scaled(LabelNode(w, "unlocks_at_text", "1, -2.2, -0.3"), "0.6"),
         GroupNode("button_group", "1, -2.65, -0.2", {button}),
         GroupNode("button_placed_group", "1, -2.65, -0.2",
                   {Scaled(LabelNode(w, "button_label_placed", "0, 0, 0", "!!PREFAB_ALREADY_OWNED"),
                           "0.7")}),
         GroupNode("button_disabled_group", "1, -2.65, -0.2", {disabled}),
         PictureNode(w, "window_dimmer", "1, -1.5, -0.25", "panel.png", 200, 300, "0, 0, 0, 0.35"),
         GroupNode("lock_group", "1, -0.9, -0.3",
                   {PictureNode(w, "lock_icon", "0, 0, 0", "lock.png", 48, 48)}),
         GroupNode("sale_group", "0.35, -0.2, -0.35",
                   {PictureNode(w, "sale_banner", "0, 0, 0", "banner.png", 100, 32),
                    Scaled(LabelNode(w, "sale_percent_text", "0, 0, -0.05", "", kOpaque), "0.6")}),
         GroupNode(
             "new_item_group", "1.65, -0.2, -0.35",
             {PictureNode(w, "new_banner", "0, 0, 0", "banner.png", 80, 32),
              Scaled(LabelNode(w, "new_label", "0, 0, -0.05", "!!PREFAB_NEW", kOpaque), "0.6")}),
         GroupNode(
             "limited_item_group", "1, -0.2, -0.36",
             {PictureNode(w, "limited_banner", "0, 0, 0", "banner.png", 110, 32),
              Scaled(LabelNode(w, "limited_label", "0, 0, -0.05", "!!PREFAB_LIMITED", kOpaque),
                     "0.6")})});
}

// The store: the tab bar above a window whose list scrolls the offers sideways, the title, the
// close button, and the premium-currency note the store shows on its real-money tab.
std::string MarketplaceScreen(const Writer& w) {
    // The note is the only extra child and starts inactive.
    return TabbedListWindow(
        w, "MarketplaceScreen",
        R"({"type": "KXGUIMarketplaceScreen", "fields": {"region": {"ref": "list"}, )"
        R"("slotTemplate": {"asset": "Prefabs/GUI/Widgets/MarketplaceSlot"}}})",
        "!!PREFAB_STORE",
        {Inactive(Writer::Node(
            "info_window", "0, -2.35, 0.5",
            {Colored(w.Sprite("panel.png", 700, 48), kOpaque), R"({"type": "KXGUIAtlasImage"})"},
            {Scaled(LabelNode(w, "info_message", "0, 0, -0.1"), "0.6")}))});
}

}  // namespace

bool WriteStoreScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                       const WriteFile& write) {
    const Writer w(frameOf);
    const auto prefabs = resources / "Prefabs/GUI";
    // The path under resources, without its extension, is what slotTemplate names in
    // MarketplaceScreen; rename both together.
    bool ok = write(prefabs / "Widgets/MarketplaceSlot.template", Root(MarketplaceSlot(w)));
    ok = write(prefabs / "Screens/MarketplaceScreen.template", Root(MarketplaceScreen(w))) && ok;
    return ok;
}

}  // namespace town::contentgen
