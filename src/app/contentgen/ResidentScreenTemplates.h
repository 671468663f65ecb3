// The demo templates of the resident windows: the idle and busy screens, the task row and the
// costume-unlock bubble's check box, tick and text.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"
#include "app/contentgen/DemoScreens.h"

namespace town::contentgen {

// Writes them under resources/Prefabs/GUI, their sprites pointing at the frames.
bool WriteResidentScreenTemplates(const std::filesystem::path& resources, const FrameOf& frameOf,
                                  const WriteFile& write);

}  // namespace town::contentgen
