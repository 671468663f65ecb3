// The main of the benchmarks that load content or dump logs: installs the game's start-up
// registries and hooks first, as the host does.
#pragma once

#include <benchmark/benchmark.h>

#include "session/LayerHooks.h"

namespace town::bench {

// At the start of main, not in a static initialiser: the registries are statics of other files
// and may not be constructed yet before main.
inline int RunWithLayerHooks(int argc, char** argv) {
    InstallLayerHooks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace town::bench
