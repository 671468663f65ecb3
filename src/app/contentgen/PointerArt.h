// The guidance arrow's GUI template, its three materials by texture level and its pictures.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

// Writes "Prefabs/GUI/Widgets/TutorialPointer" (a sprite widget standing on its tip),
// "Materials/lod/TutorialPointer" with its "_lr" and "_lr2" forms, and the arrow pictures under
// "Textures/GUI/" at twice the size for the High level and as described for the others.
bool WritePointerArt(const std::filesystem::path& out, const WriteFile& write);

}  // namespace town::contentgen
