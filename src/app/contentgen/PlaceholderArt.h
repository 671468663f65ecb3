// The demo's placeholder art, drawn here and never copied: the terrain sheet and the world
// atlas image, each frame a flat colour of its kind with a thin darker edge, the frames of
// buildings, residents, debris and the other world objects labelled with their names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace town::contentgen {

// Draws every frame of the atlas description (JSON: "frames" with "frame" x, y, w, h counted
// from the top left, "meta" "size" w, h) and answers the PNG bytes; empty when the description
// is not such an atlas.
std::vector<uint8_t> DrawAtlas(const std::filesystem::path& description);

// Writes content/Resources/Textures/Atlases/terrainsheet.png and world.png from the shipped
// atlas descriptions under `content` into `out`; false (reported) when one cannot be made.
bool WritePlaceholderArt(const std::filesystem::path& content, const std::filesystem::path& out);

}  // namespace town::contentgen
