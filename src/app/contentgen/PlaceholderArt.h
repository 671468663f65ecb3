// The demo's placeholder art, drawn here and never copied: the terrain sheet and the world
// atlas images, every frame a picture of its kind seen by the town camera (grass, paving,
// shaded buildings with roofs and name plates, rocks, weeds, figures, the land sign, icons),
// at one size per texture level, with their materials.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace town::contentgen {

// Draws every frame of the atlas description (JSON: "frames" with "frame" x, y, w, h counted
// from the top left, "meta" "size" w, h) `scale` image pixels an atlas pixel, and answers the
// PNG bytes; empty when the description is not such an atlas.
std::vector<uint8_t> DrawAtlas(const std::filesystem::path& description, int scale);

// Writes the terrain sheet and world atlas images from the shipped atlas descriptions under
// `content` into `out`, twice the described size for the High texture level and the described
// size for Standard ("_lr", which Low shares), and the three materials of each; false
// (reported) when one cannot be made.
bool WritePlaceholderArt(const std::filesystem::path& content, const std::filesystem::path& out);

}  // namespace town::contentgen
