// The demo's screen effects and menu sounds: placeholder particle templates for the full-screen
// wipes, the tap and the fog, placeholder clips for their sounds and the dialog buttons, and their
// rows in the shipped effects and sound tables.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

// Writes the templates under Resources/Prefabs/FX and the clips under Resources/Sound into `out`,
// and the effects files and "Sound/SoundEffects.json" of the streaming assets, as read from
// `content`, with the rows of these effects and sounds added where they are missing. The tables
// are otherwise kept by hand: rows already there stay as they are.
bool WriteDemoScreenEffects(const std::filesystem::path& content, const std::filesystem::path& out,
                            const WriteFile& write);

}  // namespace town::contentgen
