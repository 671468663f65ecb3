#include "app/contentgen/InventoryScreens.h"

#include <string>
#include <string_view>

#include "app/contentgen/ScreenWriter.h"
#include "app/contentgen/TabbedWindow.h"

namespace town::contentgen {

namespace {

// One stored thing: 200 x 300 pixels, the picture at the top, the name under it, what it
// makes or its description in the middle and the place or play button at the bottom.
std::string InventorySlot(const Writer& w) {
    const std::string button = ButtonNode(
        w, "button", "1, -2.65, -0.2", "btn_green.png", 160, 56,
        {Scaled(
            LabelNode(w, "place_label", "0, 0, -0.1", "!!PREFAB_PLACE", LabelOn("btn_green.png")),
            "0.8")});
    return ListSlot(w, "InventorySlot", R"({"type": "KXGUIInventorySlot"})", {button});
}

// The inventory: the tab bar above a window whose list scrolls the stored things sideways,
// the title and the close button.
std::string InventoryScreen(const Writer& w) {
    return TabbedListWindow(
        w, "InventoryScreen",
        R"({"type": "KXGUIInventoryScreen", "fields": {"region": {"ref": "list"}, )"
        R"("slotTemplate": {"asset": "Prefabs/GUI/Widgets/InventorySlot"}}})",
        "!!PREFAB_INVENTORY");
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
