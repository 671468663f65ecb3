// The demo's first-run tutorial: the "Welcome" quest file under Quests/, whose guidance walks the
// player through the town's first taps and then presses the HUD's quest button for them.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

// The guidance id of the HUD button the tutorial presses.
inline constexpr const char* kTutorialButtonId = "HudQuestButton";
// The guidance id of the HUD's edit button, which the tutorial points at and drags from.
inline constexpr const char* kTutorialEditButtonId = "HudEditButton";

bool WriteDemoTutorial(const std::filesystem::path& out, const WriteFile& write);

}  // namespace town::contentgen
