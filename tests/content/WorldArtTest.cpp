// The shipped world atlas pictures against the sprites that draw them: a world object's sprite
// is anchored at the bottom centre of its frame, on the object's tile, so each picture must
// stand there, and every texture level must hold the described frames at its own size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/Value.h"
#include "platform/engine/Texture2D.h"
#include "platform/services/FileSystem.h"

namespace town::test {
namespace {

const std::string kAtlases = std::string(TOWN_SOURCE_DIR) + "/content/Resources/";

int IntAt(const DictPtr& d, std::string_view key) { return static_cast<int>((*d)[key].AsInt64()); }

TEST(WorldArtTest, ObjectsStandOnTheBottomCentreOfTheirFramesAtEveryTextureLevel) {
    std::optional<std::string> text =
        platform::FileSystem::ReadAllText(kAtlases + "Atlases/world.json");
    ASSERT_TRUE(text);
    const Value root = Json::Parse(*text);
    const DictPtr meta = (*root.AsDictionary())["meta"].AsDictionary();
    const DictPtr size = (*meta)["size"].AsDictionary();
    const DictPtr frames = (*root.AsDictionary())["frames"].AsDictionary();

    struct Level {
        const char* image;
        int scale;  // image pixels an atlas pixel
    };
    const Level levels[] = {{"world.png", 2}, {"world_lr.png", 1}};
    // The objects that stand on the ground; their ground contact may sit a little above the
    // frame's bottom (a trunk over its shadow), never far.
    const char* objects[] = {"House.png",   "Bakery.png",    "Cottage.png",   "Oven.png",
                             "OldWell.png", "AppleTree.png", "Gardener.png",  "Baker.png",
                             "Builder.png", "Bench.png",     "FlowerBed.png", "BuriedChest.png",
                             "Rock.png",    "Weeds.png",     "RealtySign.png"};
    constexpr int kGroundSlack = 8;  // atlas pixels
    for (const Level& level : levels) {
        SCOPED_TRACE(level.image);
        std::optional<std::vector<uint8_t>> bytes =
            platform::FileSystem::ReadAllBytes(kAtlases + "Textures/Atlases/" + level.image);
        ASSERT_TRUE(bytes);
        platform::Texture2D texture(0, 0);
        ASSERT_TRUE(texture.LoadImage(*bytes));
        ASSERT_EQ(texture.width(), IntAt(size, "w") * level.scale);
        ASSERT_EQ(texture.height(), IntAt(size, "h") * level.scale);
        // Solid pixels only: shadows are see-through.
        auto solid = [&](int x, int y) {
            return texture.GetPixel32(x, texture.height() - 1 - y).a > 128;
        };
        for (const char* name : objects) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(frames->ContainsKey(name));
            const DictPtr frame = (*(*frames)[name].AsDictionary())["frame"].AsDictionary();
            const int s = level.scale;
            const int x0 = IntAt(frame, "x") * s, y0 = IntAt(frame, "y") * s;
            const int w = IntAt(frame, "w") * s, h = IntAt(frame, "h") * s;
            int left = w, right = -1, lowestAtCentre = -1;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    if (!solid(x0 + x, y0 + y)) continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    if (std::abs(2 * x - w) <= 6 * s) lowestAtCentre = std::max(lowestAtCentre, y);
                }
            }
            ASSERT_GE(right, 0) << "nothing drawn";
            EXPECT_GE(lowestAtCentre, h - kGroundSlack * s) << "not standing on the bottom centre";
            // As far out to the left of the anchor as to the right, within a tenth of the frame.
            EXPECT_LE(std::abs(left - (w - 1 - right)), w / 10) << left << " .. " << right;
        }
    }
}

}  // namespace
}  // namespace town::test
