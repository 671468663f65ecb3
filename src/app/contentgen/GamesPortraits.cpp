/*
 * Paints two square portraits from filled discs alone and writes them as PNG files. Both faces
 * come from one routine whose flag changes the brows and the mouth, so the rest of the two
 * pictures is identical.
 */
#include "app/contentgen/GamesPortraits.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

namespace {

using platform::Color32;

constexpr int kSize = 128;
const Color32 kBackground(236, 184, 60, 255);
const Color32 kFace(240, 200, 160, 255);
const Color32 kInk(40, 36, 52, 255);
const Color32 kShirt(72, 170, 72, 255);

// Tests each pixel's centre and overwrites without blending, so edges are hard and later discs
// cover earlier ones. It visits only pixels of the image, so a disc may reach past the border.
void Disc(Image& img, float cx, float cy, float r, Color32 c) {
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx;
            const float dy = static_cast<float>(y) + 0.5f - cy;
            if (dx * dx + dy * dy <= r * r) img.At(x, y) = c;
        }
    }
}

// A mouth line from (ax, ay) to (bx, by) bent by bend pixels at its middle: down for a smile,
// up for a frown.
void Mouth(Image& img, float ax, float bx, float y, float bend) {
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        const float x = ax + (bx - ax) * t;
        // A parabola that is 0 at both ends and reaches bend at t = 0.5: the smile, at y 64 with
        // bend 8, is lowest at 72.
        const float dy = bend * 4.0f * t * (1.0f - t);
        Disc(img, x, y + dy, 2.0f, kInk);
    }
}

Image Face(bool annoyed) {
    Image img(kSize, kSize);
    for (Color32& px : img.px) px = kBackground;
    // Painted back to front: the shirt, centred at 120 with radius 44, runs off the bottom edge,
    // and the face then covers its top.
    Disc(img, 64, 120, 44, kShirt);
    Disc(img, 64, 54, 28, kFace);
    Disc(img, 53, 48, 4, kInk);
    Disc(img, 75, 48, 4, kInk);
    if (annoyed) {
        // Brows drawn down towards the nose.
        for (int i = 0; i < 10; ++i) {
            // The brows mirror each other about x = 64: the left runs from 46 to 55, the right
            // from 82 to 73, both sinking 3.6 pixels.
            Disc(img, 46.0f + i, 38.0f + i * 0.4f, 1.5f, kInk);
            Disc(img, 82.0f - i, 38.0f + i * 0.4f, 1.5f, kInk);
        }
    }
    Mouth(img, 52, 76, annoyed ? 68.0f : 64.0f, annoyed ? -6.0f : 8.0f);
    return img;
}

}  // namespace

bool WriteGamesPortraits(const std::filesystem::path& out, const WriteFile& write) {
    const auto portraits = out / "Resources/Textures/Atlases/Portraits";
    bool ok = write(portraits / "portrait_games_happy.png", Png(Face(false)));
    ok = write(portraits / "portrait_games_annoyed.png", Png(Face(true))) && ok;
    return ok;
}

}  // namespace town::contentgen
