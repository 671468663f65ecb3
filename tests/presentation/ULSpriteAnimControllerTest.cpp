// The sprite-sheet controller's cell writing: which cell an elapsed time shows, how the grid,
// mirroring, frame timings and looping map it to the quad's texture coordinates.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "foundation/Json.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/SceneObject.h"
#include "presentation/MVQuad.h"
#include "presentation/SpriteAnimationModel.h"
#include "presentation/ULSpriteAnimController.h"
#include "presentation/ULSpriteAnimModelInterface.h"
#include "support/EngineFixture.h"

namespace town::test {
namespace {

struct Case {
    const char* name;
    const char* entry;  // the state's blueprint entry, "name" left out
    float seconds;
    float frame;
    // The cell's u from left to right and v from top to bottom as written (mirroring swaps).
    std::optional<float> u1, u2, v1, v2;
};

// clang-format off
const Case kCases[] = {
    {"grid at 0.55 s", R"("count": 8, "columns": 4, "width": 0.25, "height": 0.5, "fps": 10, "loop": true)", 0.55f, 5.5f, 0.25f, 0.5f, 0.5f, 0.0f},
    {"mirrored in u",  R"("count": 8, "columns": 4, "width": 0.25, "height": 0.5, "fps": 10, "loop": true, "fliph": true)", 0.55f, 5.5f, 0.5f, 0.25f, 0.5f, 0.0f},
    {"mirrored in v",  R"("count": 8, "columns": 4, "width": 0.25, "height": 0.5, "fps": 10, "loop": true, "flipv": true)", 0.55f, 5.5f, 0.25f, 0.5f, 0.0f, 0.5f},
    {"looped round",   R"("count": 8, "columns": 4, "width": 0.25, "height": 0.5, "fps": 10, "loop": true)", 0.85f, 0.5f, 0.0f, 0.25f, 1.0f, 0.5f},
    {"timed",          R"("count": 3, "timing": [0.1, 0.2, 0.3])", 0.35f, 2.0f, {}, {}, {}, {}},
    {"timed, held",    R"("count": 3, "timing": [0.1, 0.2, 0.3])", 2.0f, 2.0f, {}, {}, {}, {}},
    {"timed, edge",    R"("count": 3, "timing": [0.1, 0.2, 0.3])", 0.1f, 0.0f, {}, {}, {}, {}},
    {"timed, no count", R"("timing": [0.1, 0.2, 0.3])", 0.35f, 0.0f, {}, {}, {}, {}},
    {"no rate",        R"("count": 4, "fps": 0, "loop": true)", 0.5f, 0.0f, {}, {}, {}, {}},
    {"held at the end", R"("count": 4, "columns": 4, "width": 0.25, "fps": 10)", 3.0f, 3.0f, 0.75f, 1.0f, 1.0f, 0.0f},
};
// clang-format on

class ULSpriteAnimControllerTest : public EngineFixture {};

TEST_F(ULSpriteAnimControllerTest, TheElapsedTimePicksTheCellAndItsCoordinates) {
    for (const Case& c : kCases) {
        auto model = std::make_shared<SpriteAnimationModel>();
        model->AddAnimationDataWithBlueprint(
            Json::Parse(std::string(R"({"name": "run", )") + c.entry + "}").AsDictionary());
        auto object = platform::SceneObject::Create("quad");
        MVQuad::SetupQuad(*object, nullptr, 10.0f, 10.0f, platform::Vector2(0.0f, -5.0f),
                          std::nullopt);
        auto filter = object->GetComponent<platform::MeshFilter>();
        // The controller reads the table through its queries alone.
        std::shared_ptr<ULSpriteAnimModelInterface> table = model;
        ULSpriteAnimController controller({3, 1, 2, 0}, table, filter);
        controller.PlayAnimation("run");
        controller.OnUpdate(c.seconds);
        EXPECT_FLOAT_EQ(controller.Frame(), c.frame) << c.name;
        if (!c.u1) continue;
        // Vertex 3 takes (u1, v1), vertex 0 (u2, v2).
        const std::vector<platform::Vector2>& uv = filter->sharedMesh()->uv();
        ASSERT_EQ(uv.size(), 4u) << c.name;
        EXPECT_NEAR(uv[3].x, *c.u1, 1e-5f) << c.name;
        EXPECT_NEAR(uv[3].y, *c.v1, 1e-5f) << c.name;
        EXPECT_NEAR(uv[0].x, *c.u2, 1e-5f) << c.name;
        EXPECT_NEAR(uv[0].y, *c.v2, 1e-5f) << c.name;
        platform::SceneObject::Destroy(object.get());
    }
}

// A playing animation of one cell is written once, at its start: later frames leave the mesh.
TEST_F(ULSpriteAnimControllerTest, AStoppedOrSingleCellAnimationKeepsItsCell) {
    auto model = std::make_shared<SpriteAnimationModel>();
    model->AddAnimationDataWithBlueprint(
        Json::Parse(
            R"({"name": "run", "count": 4, "columns": 4, "width": 0.25, "fps": 10, "loop": true})")
            .AsDictionary());
    auto object = platform::SceneObject::Create("quad");
    MVQuad::SetupQuad(*object, nullptr, 10.0f, 10.0f, platform::Vector2(0.0f, -5.0f), std::nullopt);
    auto filter = object->GetComponent<platform::MeshFilter>();
    ULSpriteAnimController controller({3, 1, 2, 0}, model, filter);
    controller.PlayAnimation("run");
    controller.StopAnimation("run");
    controller.OnUpdate(0.25f);
    EXPECT_NEAR(filter->sharedMesh()->uv()[3].x, 0.0f, 1e-6f);
    controller.EnableAnimation(true);
    controller.OnUpdate(0.0f);
    EXPECT_NEAR(filter->sharedMesh()->uv()[3].x, 0.5f, 1e-6f);
    platform::SceneObject::Destroy(object.get());
}

// Sampling shows the cell at a share of the whole animation; a sheet without a rate its first.
TEST_F(ULSpriteAnimControllerTest, SamplingShowsTheCellAtAShareOfTheAnimation) {
    auto model = std::make_shared<SpriteAnimationModel>();
    model->AddAnimationDataWithBlueprint(
        Json::Parse(R"({"name": "run", "count": 8, "columns": 4, "fps": 10, "loop": true})")
            .AsDictionary());
    model->AddAnimationDataWithBlueprint(
        Json::Parse(R"({"name": "still", "count": 8, "fps": 0})").AsDictionary());
    ULSpriteAnimController controller({3, 1, 2, 0}, model, nullptr);
    controller.Sample("run", 0.5f);
    EXPECT_FLOAT_EQ(controller.Elapsed(), 0.4f);
    EXPECT_FLOAT_EQ(controller.Frame(), 4.0f);
    controller.Sample("still", 0.5f);
    EXPECT_FLOAT_EQ(controller.Elapsed(), 0.0f);
    EXPECT_FLOAT_EQ(controller.Frame(), 0.0f);
}

}  // namespace
}  // namespace town::test
