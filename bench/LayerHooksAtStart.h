// Installs the game's start-up registries and hooks before the benchmarks run, as the host does.
#pragma once

#include "session/LayerHooks.h"

namespace town::bench {

inline const bool kLayerHooksInstalled = (InstallLayerHooks(), true);

}  // namespace town::bench
