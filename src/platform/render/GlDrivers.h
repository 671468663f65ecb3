// Keeps the OpenGL drivers a context loaded in the process until it ends.
#pragma once

namespace town::platform {

// Mesa's drivers keep memory for the process; unloaded early (closing a window system's
// display does) that memory reads as leaked. Call once a context is current.
void KeepGlDriversLoaded();

}  // namespace town::platform
