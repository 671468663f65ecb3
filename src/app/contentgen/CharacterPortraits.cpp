#include "app/contentgen/CharacterPortraits.h"

#include <string>
#include <vector>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

namespace {

using platform::Color32;

constexpr int kSize = 128;
const Color32 kFace(240, 200, 160, 255);
const Color32 kInk(40, 36, 52, 255);
const Color32 kWhite(250, 250, 250, 255);

// A mouth line from (ax, ay) to (bx, by) bent by bend pixels at its middle: down for a smile,
// up for a frown.
void Mouth(Image& img, float ax, float bx, float y, float bend) {
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        const float x = ax + (bx - ax) * t;
        const float dy = bend * 4.0f * t * (1.0f - t);
        Disc(img, x, y + dy, 2.0f, kInk);
    }
}

enum class Hat { None, Top, Cap };

// A head and shoulders on a plain ground, framed by a dark border so it reads as a picture at
// any size.
Image Face(Color32 ground, Color32 shirt, Hat hat, bool annoyed) {
    Image img(kSize, kSize);
    for (Color32& px : img.px) px = ground;
    Disc(img, 64, 124, 46, shirt);
    Disc(img, 64, 58, 28, kFace);
    Disc(img, 53, 52, 4, kInk);
    Disc(img, 75, 52, 4, kInk);
    if (annoyed) {
        // Brows drawn down towards the nose.
        for (int i = 0; i < 10; ++i) {
            Disc(img, 46.0f + i, 42.0f + i * 0.4f, 1.5f, kInk);
            Disc(img, 82.0f - i, 42.0f + i * 0.4f, 1.5f, kInk);
        }
    }
    Mouth(img, 52, 76, annoyed ? 72.0f : 68.0f, annoyed ? -6.0f : 8.0f);
    if (hat == Hat::Top) {
        Box(img, 30, 30, 98, 36, kInk);
        Box(img, 42, 4, 86, 30, kInk);
        Box(img, 42, 22, 86, 27, Color32(200, 64, 56, 255));
    } else if (hat == Hat::Cap) {
        Box(img, 38, 24, 90, 36, kWhite);
        Box(img, 30, 32, 98, 38, kWhite);
    }
    constexpr int kBorder = 4;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (x < kBorder || y < kBorder || x >= kSize - kBorder || y >= kSize - kBorder)
                img.At(x, y) = kInk;
        }
    }
    return img;
}

}  // namespace

std::vector<NamedImage> CharacterPortraits() {
    const Color32 sky(120, 180, 230, 255);
    const Color32 gold(236, 184, 60, 255);
    const Color32 blue(64, 120, 210, 255);
    const Color32 green(72, 170, 72, 255);
    const Color32 rose(230, 150, 160, 255);
    Image mayor = Face(sky, blue, Hat::Top, false);
    std::vector<NamedImage> portraits;
    portraits.push_back({"portrait_mayor.png", mayor});
    portraits.push_back({"PortraitMayor.png", std::move(mayor)});
    portraits.push_back(
        {"PortraitVendor.png", Face(rose, Color32(150, 90, 50, 255), Hat::Cap, false)});
    portraits.push_back({"portrait_games_happy.png", Face(gold, green, Hat::None, false)});
    portraits.push_back({"portrait_games_annoyed.png", Face(gold, green, Hat::None, true)});
    // The residents' reminder icons, which the seasonal games show as the day's characters.
    portraits.push_back(
        {"portrait_gardener.png", Face(green, Color32(84, 160, 72, 255), Hat::Cap, false)});
    portraits.push_back(
        {"portrait_baker.png", Face(sky, Color32(246, 244, 236, 255), Hat::Cap, false)});
    portraits.push_back(
        {"portrait_florist.png", Face(rose, Color32(200, 80, 140, 255), Hat::None, false)});
    // The face an auto quest's dialogs show for a resident who has no dialog portrait of its own.
    portraits.push_back(
        {"portrait_auto_quest.png", Face(gold, Color32(120, 90, 170, 255), Hat::Cap, false)});
    return portraits;
}

}  // namespace town::contentgen
