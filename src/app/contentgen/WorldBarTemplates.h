// The demo templates of the bars over world objects: the timebar and the namebar.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"
#include "app/contentgen/DemoScreens.h"

namespace town::contentgen {

// Writes them under resources/Prefabs/GUI/Widgets, their sprites pointing at the frames.
bool WriteWorldBarTemplates(const std::filesystem::path& resources, const FrameOf& frameOf,
                            const WriteFile& write);

}  // namespace town::contentgen
