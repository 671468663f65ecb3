// The play mode's own widgets: the floating amount a collected drop shows.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"
#include "app/contentgen/DemoScreens.h"

namespace town::contentgen {

// Writes them under resources/Prefabs/GUI/Widgets, their sprites pointing at the frames.
bool WritePlayWidgets(const std::filesystem::path& resources, const FrameOf& frameOf,
                      const WriteFile& write);

}  // namespace town::contentgen
