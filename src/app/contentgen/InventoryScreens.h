// The demo inventory screen and its slot.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"
#include "app/contentgen/DemoScreens.h"

namespace town::contentgen {

// Writes them under resources/Prefabs/GUI, their sprites pointing at the frames.
bool WriteInventoryScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                           const WriteFile& write);

}  // namespace town::contentgen
