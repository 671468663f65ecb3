// The portraits of the demo buildings, trees and decorations: what the level-up screen, the
// move-in note and the build lists show for each, frames of the single-texture atlas.
#pragma once

#include <vector>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

// Each portrait under the frame name the blueprint sheets give ("portrait_bakery.png" ...).
std::vector<NamedImage> BuildingPortraits();

}  // namespace town::contentgen
