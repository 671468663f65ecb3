// The pictures of the world atlas and the terrain sheet, one drawing per kind of frame, chosen
// by the start of the frame's name. World objects stand on the bottom centre of their frame,
// where their sprite is anchored on the ground.
#pragma once

#include <string>
#include <string_view>

#include "app/contentgen/IsoCanvas.h"

namespace town::contentgen {

// Draws a frame of the world atlas: buildings, landmarks, decorations, residents, debris, the
// land sign, construction pieces and the drop icons. False when no drawing knows the name.
bool DrawWorldFrame(IsoCanvas& canvas, std::string_view name);

// Draws a frame of the terrain sheet (grass, paving, unbought land) or one of the small world
// frames (icons, shadow, fences, scaffolds, bubble). False when no drawing knows the name.
bool DrawSmallFrame(IsoCanvas& canvas, std::string_view name);

// "AppleTree.png" reads "Apple Tree": the name without its extension, a blank before each
// capital inside it.
std::string LabelOf(std::string_view frameName);

}  // namespace town::contentgen
