// Empties the texture caches that live for a whole run (materials by name, bundle files, the
// sprite-name map), so each test starts from its own resources.
#pragma once

#include "gui/toolkit/FileSystemCoordinator.h"
#include "gui/toolkit/atlas/TextureLibrarian.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"

namespace town::test {

inline void ResetToolkitCaches() {
    TextureLibrarian::library.clear();
    FileSystemCoordinator::sFilePaths.clear();
    ZNTextureLibrary::textures.clear();
    ZNTextureLibrary::atlases.clear();
}

}  // namespace town::test
