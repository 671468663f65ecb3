// The summary lines of the content a started game took over, counted from its managers.
#pragma once

#include <string>
#include <vector>

namespace town {

class Game;

// Sheets, resources and blueprint files; blueprints by kind; catalog offers by market
// category; terrain sizes, types, path tiles and ground quads; expansion slots with the first
// slot's price; scaffolding and fence definitions; crafting, quests, economy and auto-quest
// counts. The game must have every manager and its world.
std::vector<std::string> ContentSummary(const Game& game);

}  // namespace town
