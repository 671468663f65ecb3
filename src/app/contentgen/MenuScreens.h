// The demo templates of the menus' own screens: the credits with their tall panel and the
// developer menu's debug screen.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoScreens.h"

namespace town::contentgen {

// Writes them under resources/Prefabs/GUI, their sprites pointing at the frames.
bool WriteMenuScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                      const WriteFile& write);

}  // namespace town::contentgen
