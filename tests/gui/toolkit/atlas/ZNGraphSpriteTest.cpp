// The graph sprite: averaging samples into points, the segment quads, and refused settings.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/atlas/ZNGraphSprite.h"
#include "support/MainViewFixture.h"

namespace town::test {
namespace {

using platform::LogLevel;
using platform::Vector2;
using platform::Vector3;

// Graphs of 100 x 40 pixels with a point every 4 pixels: 25 points.
class ZNGraphSpriteTest : public MainViewFixture {
  protected:
    // The size is set before setUp so that a case can override it. The frame run afterwards loads
    // the graph, so callers get one whose number of points is already worked out, or already
    // refused.
    std::shared_ptr<ZNGraphSprite> Graph(
        const std::function<void(ZNGraphSprite&)>& setUp = nullptr) {
        auto graph = MakeUnderView<ZNGraphSprite>("graph", [&](ZNGraphSprite& g) {
            g.size = Vector2(100, 40);
            if (setUp) setUp(g);
        });
        RunFrames(1);
        return graph;
    }
    // The two vertices of segment i at its newer end, in pixels.
    static std::pair<Vector2, Vector2> NewEnd(const ZNGraphSprite& graph, size_t i) {
        // A segment owns four vertices in a row, and the last two are at its newer end: first the
        // lower, then the upper. Mesh units are hundredths of a pixel count, so multiplying by 100
        // gives pixels back.
        const auto& v = graph.CurrentMesh()->vertices();
        auto px = [](Vector3 p) { return Vector2(p.x * 100.0f, p.y * 100.0f); };
        return {px(v[4 * i + 2]), px(v[4 * i + 3])};
    }
};

// A point is made when a sample arrives while a full group is waiting, and that sample opens the
// next group. With groups of 4, the fifth sample turns 1, 2, 3, 4 into 2.5 and waits alone; the
// ninth turns 5, 6, 7, 8 into 6.5.
TEST_F(ZNGraphSpriteTest, SamplesAreAveragedInGroupsOnceMoreThanAGroupWaits) {
    struct Case {
        const char* what;
        bool clearFirst;
        std::vector<float> samples;
        bool asList;
        std::vector<float> newPoints;
        size_t waiting;
    } cases[] = {
        {"four make none", false, {1, 2, 3, 4}, false, {}, 4},
        {"the fifth makes one", false, {1, 2, 3, 4, 5}, false, {2.5f}, 1},
        {"a list of nine makes two", false, {1, 2, 3, 4, 5, 6, 7, 8, 9}, true, {2.5f, 6.5f}, 1},
        {"after Clear the next sample makes a 0", true, {8}, false, {0.0f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto graph = Graph();
        ASSERT_EQ(graph->dataPoints, 25);
        // After Clear a single sample is enough to close a group: the 8 produces a point of 0 and
        // waits itself, so its value is not in the data yet.
        if (c.clearFirst) graph->Clear();
        if (c.asList) {
            graph->Add(c.samples);
        } else {
            for (float s : c.samples) graph->Add(s);
        }
        // The data starts with 25 points, one for each place in the graph, so whatever was added
        // lies from index 25 on. Add does not drop old points to make room.
        EXPECT_EQ(std::vector<float>(graph->data.begin() + 25, graph->data.end()), c.newPoints);
        EXPECT_EQ(graph->buffer.size(), c.waiting);
    }
}

TEST_F(ZNGraphSpriteTest, TheNewestPointIsAtTheRightAndAValueOfOneIsHalfTheHeightUp) {
    auto graph = Graph([](ZNGraphSprite& g) { g.SetPenColor(platform::Color(1, 0, 0, 1)); });
    // Four ones make the point and the fifth sample triggers it. Draw also brings the data back to
    // 25 points, so the new one takes the last place at x = 24 * 4 = 96.
    graph->Draw(std::vector<float>{1, 1, 1, 1, 1});
    ASSERT_EQ(graph->data.size(), 25u);
    EXPECT_EQ(graph->points[24], Vector2(96, 20));
    const platform::Mesh& mesh = *graph->CurrentMesh();
    ASSERT_EQ(mesh.vertexCount(), 100);
    auto [below, above] = NewEnd(*graph, 24);
    // The line is 4 pixels thick and centred on the point, so its edges are 2 pixels below and
    // above 20.
    EXPECT_EQ(below, Vector2(96, 18));
    EXPECT_EQ(above, Vector2(96, 22));
    EXPECT_EQ(mesh.uv()[97], Vector2(0, -1));
    EXPECT_EQ(std::vector<int32_t>(mesh.triangles().end() - 6, mesh.triangles().end()),
              (std::vector<int32_t>{97, 99, 98, 97, 98, 96}));
    // The first segment has no older point to come from. Its six indexes are all 0, which makes
    // triangles without area, while the index array keeps its full length.
    EXPECT_EQ(std::vector<int32_t>(mesh.triangles().begin(), mesh.triangles().begin() + 6),
              std::vector<int32_t>(6, 0));
    EXPECT_EQ(mesh.colors()[99], platform::Color(1, 0, 0, 1));
    EXPECT_EQ(mesh.normals()[99], Vector3(0, 0, -1));
}

TEST_F(ZNGraphSpriteTest, DeskewTurnsTheThicknessAcrossASlopeOnly) {
    for (bool deskew : {false, true}) {
        SCOPED_TRACE(deskew);
        auto graph = Graph([&](ZNGraphSprite& g) { g.deskew = deskew; });
        // The last point 0.2 up: 4 pixels over 4, a 45 degree segment after level ones.
        graph->data.back() = 0.2f;
        // The data was changed by hand, so the mesh is assembled directly; Draw would see no added
        // point and leave it alone.
        graph->AssembleMesh();
        auto [levelBelow, levelAbove] = NewEnd(*graph, 23);
        EXPECT_EQ(levelAbove - levelBelow, Vector2(0, 4));
        auto [slopeBelow, slopeAbove] = NewEnd(*graph, 24);
        Vector2 across = slopeAbove - slopeBelow;
        EXPECT_NEAR(across.magnitude(), 4.0f, 1e-4f);
        if (deskew) {
            // The thickness turns at right angles to the slope: 4 / sqrt(2) is about 2.83 to the
            // left and as much up, still 4 in length. Without deskew it stays vertical, at 4
            // straight up.
            EXPECT_NEAR(across.x, -4.0f / std::sqrt(2.0f), 1e-4f);
            EXPECT_NEAR(across.y, 4.0f / std::sqrt(2.0f), 1e-4f);
        } else {
            EXPECT_EQ(across, Vector2(0, 4));
        }
    }
}

TEST_F(ZNGraphSpriteTest, DrawRebuildsOnlyWhenPointsWereAdded) {
    auto graph = Graph();
    uint64_t loaded = graph->CurrentMesh()->version();
    graph->Draw();  // dirty from the start
    uint64_t first = graph->CurrentMesh()->version();
    EXPECT_NE(first, loaded);
    graph->Draw();
    // One sample is added but merely waits, so there is no new point and no rebuild. The four
    // samples below bring the total to five, which makes a point.
    graph->Draw(1.0f);
    EXPECT_EQ(graph->CurrentMesh()->version(), first);
    graph->Draw(std::vector<float>{1, 1, 1, 1});
    EXPECT_NE(graph->CurrentMesh()->version(), first);
}

TEST_F(ZNGraphSpriteTest, SettingsThatCannotSizeTheGraphAreRefused) {
    struct Case {
        const char* what;
        std::function<void(ZNGraphSprite&)> setUp;
        std::string error;
    } cases[] = {
        {"no samples a point", [](ZNGraphSprite& g) { g.samplesPerPoint = 0; },
         "ZNGraphSprite graph: samplesPerPoint must be at least 1"},
        {"no spacing", [](ZNGraphSprite& g) { g.pointSpacing = 0; },
         "ZNGraphSprite graph: pointSpacing must be above 0"},
        {"no width", [](ZNGraphSprite& g) { g.size = Vector2(0, 40); },
         "ZNGraphSprite graph: size.x must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The error list is compared as a whole, so lines from the previous case have to go first.
        logs().ClearLines();
        auto graph = Graph(c.setUp);
        // On a valid graph 20 samples would make points. Here drawing, clearing and a further
        // frame must all do nothing and log nothing more: the one error from loading is the
        // complete list.
        graph->Draw(std::vector<float>(20, 1.0f));
        graph->Clear();
        RunFrames(1);
        EXPECT_EQ(logs().Texts(LogLevel::Error), std::vector<std::string>{c.error});
        EXPECT_EQ(graph->dataPoints, 0);
        EXPECT_TRUE(graph->data.empty());
        EXPECT_EQ(graph->CurrentMesh(), nullptr) << "nothing is drawn";
    }
}

}  // namespace
}  // namespace town::test
