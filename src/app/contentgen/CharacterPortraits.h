// The character portraits of the demo dialogs: the mayor, the vendor, the seasonal games'
// pleased and annoyed faces and the residents' reminder icons, frames of the single-texture atlas.
#pragma once

#include <vector>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

// Each portrait under the frame name the dialogs and the tables ask for.
std::vector<NamedImage> CharacterPortraits();

}  // namespace town::contentgen
