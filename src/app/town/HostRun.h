// The host's run: the session driver, the content load when playing, then the frames asked for.
#pragma once

#include "app/town/HostOptions.h"

namespace town {

// Runs the engine (fake time when options.dt > 0) on the null renderer, or with OpenGL off
// screen for a screenshot or in a window; when what that needs is missing it prints one line
// saying so and answers 2. Its first frame starts the session driver, which prints
// "session: " + the registry name of each state a session enters; each confirmation dialog that
// comes up prints "dialog: " + its title + " | " + its message. With options.play the session
// starts in "Authorizing" against the backend of options.backend or a loopback peer in this
// process; then the content is loaded and its summary printed, or "Content load failed: " +
// reason on standard error (exit code 1), and "town: ready". Without it the session stays in
// "Sunset", the end-of-service screen, unless the back key's quit question is answered. Then it
// runs options.frames frames, replaying the input script if one is given, and prints "frames=N
// time=T" (T: the game time those frames took); in a window also "touches began=N", with a
// screenshot "screenshot: FILE" once it is written, and "town: quit" last when the game asked the
// app to quit. Answers the process exit code.
int RunHost(const HostOptions& options);

}  // namespace town
