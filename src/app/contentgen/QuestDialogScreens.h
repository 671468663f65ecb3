// The demo plain quest dialogs (start, complete, booty complete, status) and the quest-line start
// and complete dialogs.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"
#include "app/contentgen/DemoScreens.h"

namespace town::contentgen {

// Writes them under resources/Prefabs/GUI/Screens, their sprites pointing at the frames.
bool WriteQuestDialogScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                             const WriteFile& write);

}  // namespace town::contentgen
