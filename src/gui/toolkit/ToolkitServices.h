// Installs the start-up registries the GUI toolkit answers: the resolution factor and the
// resizing of the open views that foundation's screen code asks for.
#pragma once

namespace town {

void InstallToolkitRegistries();

}  // namespace town
