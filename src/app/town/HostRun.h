// The host's frame loop: the headless engine run for the frames the command line asks.
#pragma once

#include "app/town/HostOptions.h"

namespace town {

// Runs the engine on the null renderer (fake time when options.dt > 0), replaying the input
// script if one is given, then prints "frames=N time=T". Answers the process exit code.
int RunHostFrames(const HostOptions& options);

}  // namespace town
