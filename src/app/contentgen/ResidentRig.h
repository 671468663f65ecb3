// The placeholder resident rig: skeletons, a skinned body of coloured quads, clips with their
// templates, the work state's events file, costume materials and the two props.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

// Writes under `out`/Resources: Skeletons/Resident (the plain skeleton and the apron costume's),
// Meshes/Resident, Materials/lod/character (each skin with its "_lr" and "_lr2" variants),
// Animations/Resident (idle, walk and work clips, their clip templates and work_events.json)
// and Props/Resident (the item and object props with their meshes).
bool WriteResidentRig(const std::filesystem::path& out, const WriteFile& write);

}  // namespace town::contentgen
