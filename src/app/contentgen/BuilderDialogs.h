// The demo templates of the screen builder's small dialogs, help and settings screens and busy
// indicator.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"
#include "app/contentgen/DemoScreens.h"

namespace town::contentgen {

// Writes them under resources/Prefabs/GUI, their sprites pointing at the frames.
bool WriteBuilderDialogs(const std::filesystem::path& resources, const FrameOf& frameOf,
                         const WriteFile& write);

}  // namespace town::contentgen
