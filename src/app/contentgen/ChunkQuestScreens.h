// The demo templates of the chunked quest dialog: its start and status screen, its complete
// screen and its two step rows.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"
#include "app/contentgen/DemoScreens.h"

namespace town::contentgen {

// Writes them under resources/Prefabs/GUI, their sprites pointing at the frames.
bool WriteChunkQuestScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                            const WriteFile& write);

}  // namespace town::contentgen
