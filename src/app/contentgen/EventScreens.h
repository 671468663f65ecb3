// The demo templates of the community event screen and its gift slot.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoScreens.h"

namespace town::contentgen {

// Writes them under resources/Prefabs/GUI, their sprites pointing at the frames.
bool WriteEventScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                       const WriteFile& write);

}  // namespace town::contentgen
