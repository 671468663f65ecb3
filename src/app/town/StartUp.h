// The host's start-up: settings, content manifest, device quality and the start language.
#pragma once

namespace town {

// Loads the settings files, the content manifest and the start language's texts (when no
// language is loaded yet) and prints the store name, the bundle version, each manifest
// category's file count and the texture level. False (with the reason on standard error) when
// start-up cannot go on.
bool RunStartUp();

}  // namespace town
