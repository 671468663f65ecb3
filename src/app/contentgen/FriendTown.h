// The shipped copy of the friend town, StreamingAssets/WendleTown/game.json: a small town of
// demo buildings that a visit shows when neither the backend nor the device's cache has one.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

bool WriteFriendTown(const std::filesystem::path& out, const WriteFile& write);

}  // namespace town::contentgen
