/*
 * Paints the pictures of houses, stalls, plants and benches from flat boxes and discs, one picture
 * for each row of a fixed table. BuildingPortraits walks the table in order and hands each row to
 * Draw, which starts from a fresh image, so no picture depends on another. Within a picture later
 * paint covers earlier, so the order of the calls is part of the drawing.
 */
#include "app/contentgen/BuildingPortraits.h"

#include <string>
#include <utility>

namespace town::contentgen {

namespace {

using platform::Color32;

// The coordinates in Draw are literal pixels laid out for this size; changing it alone moves the
// border and the ground's edges but leaves the shapes where they are.
constexpr int kSize = 128;
const Color32 kSky(176, 216, 240, 255);
const Color32 kGrass(110, 180, 90, 255);
const Color32 kInk(40, 36, 52, 255);
const Color32 kWindow(250, 230, 140, 255);

enum class Shape { House, Stall, Annex, Tree, Flowers, Bench };

// The two colours serve whatever the shape needs: for a tree wall is the trunk and roof the crown,
// for a bench wall is the slats and roof the legs.
struct Look {
    const char* name;
    Shape shape;
    Color32 wall;
    Color32 roof;
};

// The blueprints' portraits, a row a frame.
// clang-format off
const Look kLooks[] = {
    {"portrait_house.png",         Shape::House,   Color32(230, 210, 170, 255), Color32(190, 70, 60, 255)},
    {"portrait_cottage.png",       Shape::House,   Color32(240, 240, 230, 255), Color32(90, 110, 160, 255)},
    {"portrait_bakery.png",        Shape::House,   Color32(240, 200, 140, 255), Color32(150, 90, 50, 255)},
    {"portrait_kitchen.png",       Shape::House,   Color32(200, 220, 200, 255), Color32(70, 130, 80, 255)},
    {"portrait_market_stall.png",  Shape::Stall,   Color32(200, 150, 100, 255), Color32(210, 60, 60, 255)},
    {"portrait_oven.png",          Shape::Annex,   Color32(180, 90, 70, 255),   Color32(90, 60, 50, 255)},
    {"portrait_stove.png",         Shape::Annex,   Color32(150, 150, 160, 255), Color32(70, 70, 80, 255)},
    {"portrait_pantry.png",        Shape::Annex,   Color32(210, 170, 110, 255), Color32(130, 90, 50, 255)},
    {"portrait_larder.png",        Shape::Annex,   Color32(170, 200, 220, 255), Color32(80, 110, 140, 255)},
    {"portrait_apple_tree.png",    Shape::Tree,    Color32(120, 80, 50, 255),   Color32(60, 150, 60, 255)},
    {"portrait_flower_bed.png",    Shape::Flowers, Color32(120, 80, 50, 255),   Color32(230, 90, 150, 255)},
    {"portrait_bench.png",         Shape::Bench,   Color32(170, 110, 60, 255),  Color32(110, 70, 40, 255)},
    {"portrait_flower_house.png",  Shape::House,   Color32(250, 220, 230, 255), Color32(200, 80, 140, 255)},
};
// clang-format on

// A roof over [x0, x1) whose ridge is at the top y, its eaves at the bottom y.
void Roof(Image& img, int x0, int x1, int top, int bottom, Color32 c) {
    const float half = static_cast<float>(x1 - x0) / 2.0f;
    const float mid = static_cast<float>(x0) + half;
    for (int y = top; y < bottom; ++y) {
        // The + 1 gives the ridge row some width and lets the last row reach the full eaves. For
        // the house, 18 to 110 and 20 to 58, half is 46: row 20 reaches 1.2 pixels and fills 62 to
        // 65, row 57 reaches 46 and fills 18 to 110.
        const float reach =
            half * static_cast<float>(y - top + 1) / static_cast<float>(bottom - top);
        Box(img, static_cast<int>(mid - reach), y, static_cast<int>(mid + reach), y + 1, c);
    }
}

Image Draw(const Look& look) {
    Image img(kSize, kSize);
    for (Color32& px : img.px) px = kSky;
    // Grass starts at 100 and the walls end at 104, so buildings stand in it, not on its edge.
    Box(img, 0, 100, kSize, kSize, kGrass);
    switch (look.shape) {
        case Shape::House:
            Box(img, 28, 56, 100, 104, look.wall);
            // Painted after the wall, whose top two rows the eaves cover, so no sky shows between
            // them.
            Roof(img, 18, 110, 20, 58, look.roof);
            Box(img, 56, 76, 72, 104, kInk);
            Box(img, 36, 66, 50, 80, kWindow);
            Box(img, 78, 66, 92, 80, kWindow);
            break;
        case Shape::Stall:
            Box(img, 26, 60, 102, 104, look.wall);
            // Six stripes of 15 pixels run from 20 to 110, overhanging the counter on both sides;
            // the even ones take the row's colour.
            for (int stripe = 0; stripe < 6; ++stripe)
                Box(img, 20 + stripe * 15, 40, 35 + stripe * 15, 60,
                    stripe % 2 ? Color32(250, 250, 250, 255) : look.roof);
            Box(img, 30, 72, 98, 78, kInk);
            break;
        case Shape::Annex:
            Box(img, 36, 50, 92, 104, look.wall);
            Box(img, 30, 40, 98, 52, look.roof);
            Box(img, 74, 20, 86, 40, look.roof);
            Disc(img, 64, 80, 12, kInk);
            break;
        case Shape::Tree:
            Box(img, 56, 70, 72, 106, look.wall);
            // The crown reaches down to 88 and hides the trunk's top, so it comes second and the
            // fruit last.
            Disc(img, 64, 52, 36, look.roof);
            for (const auto& [x, y] : {std::pair{48, 44}, {78, 40}, {66, 64}, {50, 66}, {82, 60}})
                Disc(img, static_cast<float>(x), static_cast<float>(y), 6,
                     Color32(210, 40, 40, 255));
            break;
        case Shape::Flowers:
            Box(img, 18, 88, 110, 106, look.wall);
            for (int k = 0; k < 5; ++k) {
                // Centres fall at 28, 46, 64, 82 and 100, inside the bed's 18 to 110.
                const float x = 28.0f + 18.0f * static_cast<float>(k);
                Box(img, static_cast<int>(x) - 1, 64, static_cast<int>(x) + 2, 90,
                    Color32(60, 130, 50, 255));
                // The blossom goes over its stem's upper end.
                Disc(img, x, 60, 9, k % 2 ? Color32(250, 210, 60, 255) : look.roof);
            }
            break;
        case Shape::Bench:
            Box(img, 20, 56, 108, 68, look.wall);
            Box(img, 20, 76, 108, 86, look.wall);
            Box(img, 26, 86, 34, 106, look.roof);
            Box(img, 94, 86, 102, 106, look.roof);
            break;
    }
    // A dark border so the picture reads as one at any size.
    constexpr int kBorder = 4;
    // Comes last so that the frame stays whole over sky, grass and shape.
    Box(img, 0, 0, kSize, kBorder, kInk);
    Box(img, 0, kSize - kBorder, kSize, kSize, kInk);
    Box(img, 0, 0, kBorder, kSize, kInk);
    Box(img, kSize - kBorder, 0, kSize, kSize, kInk);
    return img;
}

}  // namespace

std::vector<NamedImage> BuildingPortraits() {
    std::vector<NamedImage> portraits;
    for (const Look& look : kLooks) portraits.push_back({look.name, Draw(look)});
    return portraits;
}

}  // namespace town::contentgen
