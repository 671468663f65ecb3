// The summary lines of a finished content load, counted from the loaded managers.
#pragma once

#include <string>
#include <vector>

namespace town {

class StaticContentLoader;

// Sheets, resources and blueprint files; blueprints by kind; catalog offers by market
// category; terrain sizes, types, path tiles and ground quads; expansion slots with the first
// slot's price; scaffolding and fence definitions; crafting, quests, economy and auto-quest
// counts. The loader must have run every load step.
std::vector<std::string> ContentSummary(const StaticContentLoader& loader);

}  // namespace town
