// The demo GUI atlases, materials, stand-alone textures and portraits, the main view template,
// all drawn from procedural shapes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color32.h"

namespace town::contentgen {

// Pixels from the top-left corner, row by row.
struct Image {
    Image() = default;
    Image(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height)) {}

    platform::Color32& At(int x, int y) { return px[static_cast<size_t>(y * w + x)]; }
    const platform::Color32& At(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }

    int w = 0;
    int h = 0;
    std::vector<platform::Color32> px;
};

struct NamedImage {
    std::string name;
    Image image;
};

// Fills the disc of radius r about (cx, cy), in pixels from the top left.
void Disc(Image& img, float cx, float cy, float r, platform::Color32 c);
// Fills [x0, x1) x [y0, y1), clipped to the image.
void Box(Image& img, int x0, int y0, int x1, int y1, platform::Color32 c);

// The image as PNG bytes.
std::string Png(const Image& img);

// A frame's place in its atlas image, in pixels from the top left.
struct Placed {
    std::string name;
    int x, y, w, h;
};

// The compiled description of an atlas image of that size holding the frames.
std::string Description(const std::string& name, int width, int height,
                        const std::vector<Placed>& placed);
// The text of a GUI material drawing the texture.
std::string Material(const std::string& texture);

using WriteFile = std::function<bool(const std::filesystem::path&, std::string_view)>;

// Writes everything under out/Resources; the font pages join the button atlas.
bool WriteDemoAtlases(const std::filesystem::path& out, const std::vector<NamedImage>& fontPages,
                      const WriteFile& write);

}  // namespace town::contentgen
