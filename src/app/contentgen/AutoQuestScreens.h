// The demo templates of the auto quest's dialogs: its status with a row per good asked for, the
// row itself, and its completion.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"
#include "app/contentgen/DemoScreens.h"

namespace town::contentgen {

// Writes them under resources/Prefabs/GUI, their sprites pointing at the frames.
bool WriteAutoQuestScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                           const WriteFile& write);

}  // namespace town::contentgen
