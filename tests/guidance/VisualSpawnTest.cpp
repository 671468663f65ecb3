// The pointer visuals' shared settings: how they read from a step's data, write back, and
// push the offset to the edge of the target's box along the rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/Json.h"
#include "guidance/VisualSpawn.h"

namespace town::test {
namespace {

using platform::Vector2;
using platform::Vector3;

// The base alone, as a template is: never registered.
class PlainVisual : public VisualSpawn {
  public:
    void Destroy() override {}
    void SetOffset(Vector3 value) { offset = value; }
};

DictPtr Dict(const std::string& json) { return Json::Parse(json).AsDictionary(); }

TEST(VisualSpawnTest, ARotationFindsItsSectorAndPushesTheOffsetToThatEdge) {
    struct Case {
        float rotation;
        float halfWidth, halfHeight;
        float normalized;
        float dx, dy;
    };
    // Offsets start at (1, 2, 3); the box is 10 x 20 unless zero.
    const Case cases[] = {
        {-90.0f, 5.0f, 10.0f, 270.0f, -5.0f, 0.0f},         // left, cos 270 ~ 0
        {405.0f, 5.0f, 10.0f, 45.0f, 5.0f, 7.0710678f},     // right: 45 is not below 45
        {135.0f, 5.0f, 10.0f, 135.0f, 3.5355339f, -10.0f},  // down
        {225.0f, 5.0f, 10.0f, 225.0f, -5.0f, -7.0710678f},  // left
        {315.0f, 5.0f, 10.0f, 315.0f, -5.0f, 7.0710678f},   // left, both ends included
        {0.0f, 5.0f, 10.0f, 0.0f, 0.0f, 10.0f},             // up
        {-90.0f, 0.0f, 0.0f, 270.0f, 0.0f, 0.0f},           // no box: only the rotation
        {405.0f, 0.0f, 0.0f, 45.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        PlainVisual visual;
        visual.SetOffset(Vector3(1.0f, 2.0f, 3.0f));
        visual.SetRotation(c.rotation);
        visual.NormalizeRotationAndPushToEdge(c.halfWidth, c.halfHeight);
        EXPECT_FLOAT_EQ(visual.Rotation(), c.normalized);
        EXPECT_NEAR(visual.Offset().x, 1.0f + c.dx, 1e-4f);
        EXPECT_NEAR(visual.Offset().y, 2.0f + c.dy, 1e-4f);
        EXPECT_FLOAT_EQ(visual.Offset().z, 3.0f);
        const float radians = c.normalized * 0.017453292f;
        EXPECT_NEAR(visual.Direction().x, std::sin(radians), 1e-6f);
        EXPECT_NEAR(visual.Direction().y, std::cos(radians), 1e-6f);
    }
}

TEST(VisualSpawnTest, OffsetsAreScaledOnlyWhenGivenAndWriteBackAsVectorValues) {
    struct Case {
        const char* json;
        Vector3 offset;
        Vector2 scale;
        float rotation, alpha;
        const char* written;
    };
    const Vector3 fallback(-5.0f, -5.0f, 0.0f);
    const Case cases[] = {
        // 10 x 0.01 in single precision.
        {R"({"offset":{"x":10}})", Vector3(0.1f, 0.0f, 0.0f), Vector2(1, 1), 0, 1,
         R"({"rotation":0.0,"alpha":1.0,"offset":[0.099999994,0.0,0.0],"scale":[1.0,1.0]})"},
        {R"({})", fallback, Vector2(1, 1), 0, 1,
         R"({"rotation":0.0,"alpha":1.0,"offset":[-5.0,-5.0,0.0],"scale":[1.0,1.0]})"},
        {R"({"scale":{"x":2},"rotation":90,"alpha":0.5})", fallback, Vector2(2, 0), 90, 0.5f,
         R"({"rotation":90.0,"alpha":0.5,"offset":[-5.0,-5.0,0.0],"scale":[2.0,0.0]})"},
        // The written form reads back as it stands: no second scaling.
        {R"({"offset":[0.1,0.0,0.0],"scale":[2.0,0.0]})", Vector3(0.1f, 0.0f, 0.0f), Vector2(2, 0),
         0, 1, R"({"rotation":0.0,"alpha":1.0,"offset":[0.1,0.0,0.0],"scale":[2.0,0.0]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        for (bool required : {false, true}) {
            PlainVisual visual;
            visual.Parse(Dict(c.json), required, fallback, 0.01f);
            EXPECT_NEAR(visual.Offset().x, c.offset.x, 1e-6f);
            EXPECT_NEAR(visual.Offset().y, c.offset.y, 1e-6f);
            EXPECT_NEAR(visual.Offset().z, c.offset.z, 1e-6f);
            EXPECT_EQ(visual.Scale().x, c.scale.x);
            EXPECT_EQ(visual.Scale().y, c.scale.y);
            EXPECT_EQ(visual.Rotation(), c.rotation);
            EXPECT_EQ(visual.Alpha(), c.alpha);
            DictPtr written = Dictionary::Create();
            visual.AddToDict(written);
            EXPECT_EQ(Json::Write(Value(written)), c.written);
        }
    }
}

}  // namespace
}  // namespace town::test
