// The demo's guided tour: a quest file under Quests/ whose guidance changes the town itself for
// the player (a new resident and a wanderer, a forced wish tapped for them, a preplaced cottage,
// ready rent and crafts, a locked recipe, a micro event started and completed, an ad placement).
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

// The demo's wanderer, whom the tour brings out and keeps from fleeing.
inline constexpr int kTourWandererDid = 250;

bool WriteDemoGuidedTour(const std::filesystem::path& out, const WriteFile& write);

}  // namespace town::contentgen
