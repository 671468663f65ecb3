// The loopback backend peer's demo tables under Peer/: fixed answers, a user directory, a
// daily-bonus calendar, a community event, the known old ids and an empty content manifest.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

bool WriteDemoPeerTables(const std::filesystem::path& out, const WriteFile& write);

}  // namespace town::contentgen
