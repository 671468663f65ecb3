// The two character portraits of the seasonal games dialogs: a pleased and an annoyed face.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

// Writes "portrait_games_happy" and "portrait_games_annoyed" beside the other portraits.
bool WriteGamesPortraits(const std::filesystem::path& out, const WriteFile& write);

}  // namespace town::contentgen
