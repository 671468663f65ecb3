#include "app/contentgen/ScreenMaskArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace town::contentgen {

namespace {

constexpr int kSize = 128;
// The darkness outside the hole: enough to hide the town, light enough to read it.
constexpr float kShade = 0.72f;

constexpr const char* kTemplate = R"({
  "name": "ScreenMask",
  "layer": "__GUI__",
  "components": [
    {"type": "MeshFilter"},
    {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Materials/ScreenMask"}]}}
  ]
}
)";

// In front of every GUI picture; the tint shader doubles its tint, so half is the texture as
// it is.
constexpr const char* kMaterial = R"({
  "shader": "GUI/Transparent Tint",
  "mainTexture": "Textures/GUI/spotlight",
  "renderQueue": 4000,
  "colors": {"_TintColor": [0.5, 0.5, 0.5, 0.5]}
}
)";

// Fully clear inside 70 % of the half size, a soft ring to full shade at 95 %, and the same
// shade over the corners and every edge texel.
Image Spotlight() {
    Image img(kSize, kSize);
    const float half = kSize / 2.0f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float t = std::clamp((d - 0.7f) / 0.25f, 0.0f, 1.0f);
            const bool edge = x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1;
            const float a = edge ? kShade : kShade * t * t * (3.0f - 2.0f * t);
            img.At(x, y) = platform::Color32(0, 0, 12, static_cast<uint8_t>(std::lround(a * 255)));
        }
    }
    return img;
}

}  // namespace

bool WriteScreenMaskArt(const std::filesystem::path& out, const WriteFile& write) {
    const auto resources = out / "Resources";
    bool ok = write(resources / "Prefabs/ScreenMask.template", kTemplate);
    ok = write(resources / "Materials/ScreenMask.mat", kMaterial) && ok;
    ok = write(resources / "Textures/GUI/spotlight.png", Png(Spotlight())) && ok;
    return ok;
}

}  // namespace town::contentgen
