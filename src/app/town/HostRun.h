// The host's run: the content load on the headless engine, then the frames the command line asks.
#pragma once

#include "app/town/HostOptions.h"

namespace town {

// Runs the engine (fake time when options.dt > 0) on the null renderer, or with OpenGL off
// screen for a screenshot or in a window; when what that needs is missing it prints one line
// saying so and answers 2. Loads the content and prints its summary, or "Content load failed: "
// + reason on standard error (exit code 1); then prints "town: ready", runs options.frames
// frames, replaying the input script if one is given, and prints "frames=N time=T" (T: the
// game time those frames took); in a window also "touches began=N", and with a screenshot
// "screenshot: FILE" once it is written. Answers the process exit code.
int RunHost(const HostOptions& options);

}  // namespace town
