// The shipped world atlas pictures against the sprites that draw them: a world object's sprite
// is anchored at the bottom centre of its frame, on the object's tile, so each picture must
// stand there; and every texture level's material must show the described frames at the
// level's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/Value.h"
#include "platform/engine/Material.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "support/ContentFolders.h"

namespace town::test {
namespace {

const std::string kContent = std::string(TOWN_SOURCE_DIR) + "/content/";

int IntAt(const DictPtr& d, std::string_view key) { return static_cast<int>((*d)[key].AsInt64()); }

// An atlas description's root.
DictPtr Description(const std::string& path) {
    std::optional<std::string> text = platform::FileSystem::ReadAllText(kContent + path);
    return text ? Json::Parse(*text).AsDictionary() : nullptr;
}

DictPtr SizeOf(const DictPtr& description) {
    return (*(*description)["meta"].AsDictionary())["size"].AsDictionary();
}

// The main texture of a material resource, none when either is missing.
std::shared_ptr<platform::Texture2D> TextureOf(const std::string& material) {
    auto loaded = platform::Resources::Load<platform::Material>(material);
    return loaded ? std::dynamic_pointer_cast<platform::Texture2D>(loaded->mainTexture()) : nullptr;
}

// Image pixels an atlas pixel by the level's suffix: High twice, Standard and Low once.
// clang-format off
struct Level { const char* suffix; int scale; };
constexpr Level kLevels[] = {
    {"",     2},
    {"_lr",  1},
    {"_lr2", 1},
};
// clang-format on

class WorldArtTest : public ContentFoldersTest {
  protected:
    void SetUp() override {
        ContentFoldersTest::SetUp();
        platform::Folders::SetContentFolder(kContent);
        platform::Resources::Clear();
    }
    void TearDown() override {
        platform::Resources::Clear();
        ContentFoldersTest::TearDown();
    }
};

TEST_F(WorldArtTest, TheTerrainSheetHasItsLevelsSizeThroughEachMaterial) {
    const DictPtr description = Description("StreamingAssets/Terrain/terrainsheet.txt");
    ASSERT_TRUE(description);
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.suffix);
        std::shared_ptr<platform::Texture2D> texture =
            TextureOf(std::string("Materials/lod/terrainsheet") + level.suffix);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), IntAt(SizeOf(description), "w") * level.scale);
        EXPECT_EQ(texture->height(), IntAt(SizeOf(description), "h") * level.scale);
    }
}

TEST_F(WorldArtTest, ObjectsStandOnTheBottomCentreOfTheirFramesAtEveryTextureLevel) {
    const DictPtr description = Description("Resources/Atlases/world.json");
    ASSERT_TRUE(description);
    const DictPtr size = SizeOf(description);
    const DictPtr frames = (*description)["frames"].AsDictionary();

    // The objects that stand on the ground; their ground contact may sit a little above the
    // frame's bottom (a trunk over its shadow), never far.
    const char* objects[] = {"House.png",   "Bakery.png",    "Cottage.png",   "Oven.png",
                             "OldWell.png", "AppleTree.png", "Gardener.png",  "Baker.png",
                             "Builder.png", "Bench.png",     "FlowerBed.png", "BuriedChest.png",
                             "Rock.png",    "Weeds.png",     "RealtySign.png"};
    constexpr int kGroundSlack = 8;  // atlas pixels
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.suffix);
        std::shared_ptr<platform::Texture2D> texture =
            TextureOf(std::string("Materials/lod/world") + level.suffix);
        ASSERT_TRUE(texture);
        ASSERT_EQ(texture->width(), IntAt(size, "w") * level.scale);
        ASSERT_EQ(texture->height(), IntAt(size, "h") * level.scale);
        // Solid pixels only, counted from the top: shadows are see-through.
        auto solid = [&texture](int x, int y) {
            return texture->GetPixel32(x, texture->height() - 1 - y).a > 128;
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
