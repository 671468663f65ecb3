// The host's start-up: settings, content manifest and device quality, then a short summary.
#pragma once

namespace town {

// Loads the settings files and the content manifest and prints the store name, the bundle
// version, each manifest category's file count and the texture level. False (with the reason
// on standard error) when start-up cannot go on.
bool RunStartUp();

}  // namespace town
