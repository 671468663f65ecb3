// The shipped towns: the friend town, StreamingAssets/WendleTown/game.json, which a visit shows
// when neither the backend nor the device's cache has one, and the default town,
// Resources/Default/DefaultPark.json, which a reset of the server save uploads.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

bool WriteFriendTown(const std::filesystem::path& out, const WriteFile& write);
bool WriteDefaultPark(const std::filesystem::path& out, const WriteFile& write);

}  // namespace town::contentgen
