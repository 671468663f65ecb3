#include "app/contentgen/PointerArt.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace town::contentgen {

namespace {

// The widget's size in pixels; the world arrow is half of it in world units.
constexpr int kWidth = 34;
constexpr int kHeight = 58;

// Stands on its tip (pivot 0, the lower centre), so the tip touches the edge it is pushed to.
constexpr const char* kTemplate = R"({
  "name": "TutorialPointer",
  "layer": "__GUI__",
  "components": [
    {"type": "MeshFilter"},
    {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Materials/lod/TutorialPointer"}]}},
    {"type": "ZNSprite", "fields": {"size": [34, 58], "pivot": 0}},
    {"type": "KXGUIElement"}
  ]
}
)";

std::string PointerMaterial(const std::string& texture) {
    return "{\n  \"shader\": \"Unlit/Transparent\",\n  \"mainTexture\": \"Textures/GUI/" + texture +
           "\",\n  \"renderQueue\": 3500\n}\n";
}

// A downward arrow: a shaft over a head whose point is the bottom centre, yellow with a dark
// brown rim, at `times` the described size.
Image Arrow(int times) {
    const int w = kWidth * times;
    const int h = kHeight * times;
    Image img(w, h);
    const float cx = static_cast<float>(w) / 2.0f;
    const float headTop = static_cast<float>(h) * 0.45f;
    const float shaftHalf = static_cast<float>(w) * 0.22f;
    const float rim = 2.0f * static_cast<float>(times);
    // The signed distance inside the shape, in pixels, roughly: shaft box or head triangle.
    auto inside = [&](float x, float y) {
        const float dx = std::fabs(x - cx);
        float best = -1e9f;
        if (y < headTop) best = std::fmin(shaftHalf - dx, std::fmin(y, headTop - y + rim));
        if (y >= headTop - rim) {
            const float half = (static_cast<float>(h) - y) / (static_cast<float>(h) - headTop) *
                               (static_cast<float>(w) / 2.0f);
            best = std::fmax(best, std::fmin(half - dx, y - headTop + rim) * 0.7f);
        }
        return best;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float d = inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (d < 0.0f) continue;
            img.At(x, y) =
                d < rim ? platform::Color32(92, 48, 12, 255) : platform::Color32(255, 214, 40, 255);
        }
    }
    return img;
}

}  // namespace

bool WritePointerArt(const std::filesystem::path& out, const WriteFile& write) {
    const auto resources = out / "Resources";
    bool ok = write(resources / "Prefabs/GUI/Widgets/TutorialPointer.template", kTemplate);
    ok = write(resources / "Materials/lod/TutorialPointer.mat",
               PointerMaterial("TutorialPointer")) &&
         ok;
    ok = write(resources / "Materials/lod/TutorialPointer_lr.mat",
               PointerMaterial("TutorialPointer_lr")) &&
         ok;
    ok = write(resources / "Materials/lod/TutorialPointer_lr2.mat",
               PointerMaterial("TutorialPointer_lr")) &&
         ok;
    ok = write(resources / "Textures/GUI/TutorialPointer.png", Png(Arrow(2))) && ok;
    ok = write(resources / "Textures/GUI/TutorialPointer_lr.png", Png(Arrow(1))) && ok;
    return ok;
}

}  // namespace town::contentgen
