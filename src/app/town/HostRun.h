// The host's run: the content load on the headless engine, then the frames the command line asks.
#pragma once

#include "app/town/HostOptions.h"

namespace town {

// Runs the engine on the null renderer (fake time when options.dt > 0). Loads the content and
// prints its summary, or "Content load failed: " + reason on standard error (exit code 1);
// then prints "town: ready", runs options.frames frames, replaying the input script if one is
// given, and prints "frames=N time=T" (T: the game time those frames took). Answers the
// process exit code.
int RunHost(const HostOptions& options);

}  // namespace town
