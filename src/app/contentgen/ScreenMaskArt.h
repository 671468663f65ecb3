// The guidance screen mask's template, its material and the spotlight texture it shows.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

// Writes "Prefabs/ScreenMask", "Materials/ScreenMask" and "Textures/GUI/spotlight": clear in
// its middle, dark at its edges, so that the mask's border cells darken the rest of the screen.
bool WriteScreenMaskArt(const std::filesystem::path& out, const WriteFile& write);

}  // namespace town::contentgen
