// The demo's first-run tutorial: the "Welcome" quest file under Quests/, whose guidance locks the
// town and presses the HUD's quest button for the player.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

// The guidance id of the HUD button the tutorial presses.
inline constexpr const char* kTutorialButtonId = "HudQuestButton";

bool WriteDemoTutorial(const std::filesystem::path& out, const WriteFile& write);

}  // namespace town::contentgen
