// The HUD's goods column: its node in StandardUI and the row template its tabs fill it with.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/contentgen/DemoAtlases.h"
#include "app/contentgen/DemoScreens.h"
#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

// The demo goods' icons for the button atlas, 64 x 64 pixels, drawn as in the world atlas, so
// that the column's rows show the good they list.
std::vector<NamedImage> GoodsColumnFrames();
// The HUD's other icons drawn as in the world atlas: the special currency's ticket, the coins
// and experience of the rewards, the demo quests' icons, which the quest column's trackers and
// the quest dialogs show, and the gems of the daily bonus strip.
std::vector<NamedImage> HudIconFrames();
// "inventory_widget": a cookbook tab, a vendor tab, the row anchor, the footer and the backing.
std::string GoodsColumnNode(const Writer& w);
// Prefabs/GUI/Widgets/InventoryWidgetRow: a row body, the good's icon and its stock label.
bool WriteGoodsColumnRow(const Writer& w, const std::filesystem::path& prefabs,
                         const WriteFile& write);

}  // namespace town::contentgen
