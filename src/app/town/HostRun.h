// The host's run: the session driver, the start-up road to play when playing, then the frames
// asked for.
#pragma once

#include "app/town/HostOptions.h"

namespace town {

// Runs the engine (fake time when options.dt > 0) on the null renderer, or with OpenGL off
// screen for a screenshot or in a window; when what that needs is missing it prints one line
// saying so and answers 2. Its first frame starts the session driver, which prints
// "session: " + the registry name of each state a session enters; each confirmation dialog that
// comes up prints "dialog: " + its title + " | " + its message. With options.play the session
// starts in "Authorizing" against the backend of options.backend or a loopback peer in this
// process (offline when the backend does not answer) and the host runs frames until the road
// first enters "Playing", printing "loading: <label>" as the loading screen's label changes;
// then the summary of the content the game took over, its "own town:" line and "town: ready".
// Exit code 1 with "town: start-up stopped: " + message when a headless loading shows an error
// dialog, or "town: start-up did not finish (state: <name>)" after 60 s of wall time, on
// standard error. Without it the session stays in "Sunset", the end-of-service screen, unless
// the back key's quit question is answered. Then it runs options.frames frames, replaying the
// input script if one is given, and prints "frames=N time=T" (T: the game time those frames
// took); in a window also "touches began=N", with a screenshot "screenshot: FILE" once it is
// written, and "town: quit" last when the game asked the app to quit. With options.play the
// session's quit step then saves the town. Answers the process exit code.
int RunHost(const HostOptions& options);

}  // namespace town
