// Mesh channels must match the vertices; ray casts find the nearest triangle.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Mesh.h"
#include "platform/engine/MeshCollider.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/SceneGraph.h"
#include "support/LogCapture.h"

namespace town::platform {
namespace {

// Builds meshes by hand and checks what they accept and what rays hit. Quad gives the four corners
// of a unit square in the z = 0 plane, in the order lower left, upper left, lower right, upper
// right. The channel tests rely on a setter returning false and leaving the old data in place. The
// ray tests go from a bare mesh in its own space to a MeshCollider, which takes its mesh from the
// object's MeshFilter and applies the object's transform.
std::vector<Vector3> Quad() { return {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}}; }

TEST(MeshTest, ChannelOfWrongLengthIsRefusedAndLogged) {
    test::LogCapture log;
    Mesh mesh;
    mesh.name = "quad";
    ASSERT_TRUE(mesh.SetVertices(Quad()));
    std::vector<Vector2> uv4{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    ASSERT_TRUE(mesh.SetUV(uv4));

    // The vertices are set first, since their count of 4 is what the other channels are measured
    // against; these are one short, one over and one short.
    std::vector<Vector2> uv3{{0, 0}, {0, 1}, {1, 0}};
    std::vector<Color> colors5(5, Color::red);
    std::vector<Vector3> normals3(3, Vector3::back);
    EXPECT_FALSE(mesh.SetUV(uv3));
    EXPECT_FALSE(mesh.SetColors(colors5));
    EXPECT_FALSE(mesh.SetNormals(normals3));
    EXPECT_EQ(4u, mesh.uv().size());  // kept as it was
    EXPECT_TRUE(mesh.colors().empty());
    EXPECT_EQ(3u, log.Texts(LogLevel::Error).size());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Mesh 'quad': uv has 3 entries; it needs the vertex count 4"));

    // Triangles: not a multiple of three, or an index past the vertices.
    EXPECT_FALSE(mesh.SetTriangles(std::vector<int32_t>{0, 1}));
    // Four vertices allow the indices 0 to 3, so both 4 and -1 are out of range.
    EXPECT_FALSE(mesh.SetTriangles(std::vector<int32_t>{0, 1, 4}));
    EXPECT_FALSE(mesh.SetTriangles(std::vector<int32_t>{0, -1, 2}));
    // These triangles use index 3, which is why the cut to three vertices below must be refused:
    // it would leave them pointing past the end.
    ASSERT_TRUE(mesh.SetTriangles(std::vector<int32_t>{2, 1, 0, 2, 3, 1}));
    // Fewer vertices than the triangles use: refused.
    std::vector<Vector3> quad = Quad();
    std::vector<Vector3> three(quad.begin(), quad.begin() + 3);
    EXPECT_FALSE(mesh.SetVertices(three));
    EXPECT_EQ(4, mesh.vertexCount());
    // An empty array clears a channel.
    EXPECT_TRUE(mesh.SetUV({}));
    EXPECT_TRUE(mesh.uv().empty());
}

TEST(MeshTest, BoundsAndClear) {
    Mesh mesh;
    std::vector<Vector3> verts{{-1, 2, 0}, {3, -2, 0}, {0, 0, 5}};
    mesh.SetVertices(verts);
    mesh.SetTriangles(std::vector<int32_t>{0, 1, 2});
    // Each axis is taken by itself, so neither corner need be a vertex: -1 comes from the first,
    // -2 from the second.
    EXPECT_TRUE(mesh.bounds().min() == Vector3(-1, -2, 0));
    EXPECT_TRUE(mesh.bounds().max() == Vector3(3, 2, 5));
    // New vertices keep other channels at the new count.
    std::vector<Vector2> uv(3, Vector2::one);
    ASSERT_TRUE(mesh.SetUV(uv));
    mesh.Clear();
    EXPECT_EQ(0, mesh.vertexCount());
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_TRUE(mesh.uv().empty());
    EXPECT_TRUE(mesh.bounds().size() == Vector3::zero);
}

TEST(MeshTest, RaycastFindsNearestHit) {
    Mesh mesh;
    // Two parallel quads facing the viewer, at z = 5 and z = 2.
    std::vector<Vector3> verts{{0, 0, 5}, {0, 1, 5}, {1, 0, 5}, {1, 1, 5},
                               {0, 0, 2}, {0, 1, 2}, {1, 0, 2}, {1, 1, 2}};
    mesh.SetVertices(verts);
    std::vector<Vector2> uv{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}, {1, 0}, {1, 1}};
    mesh.SetUV(uv);
    // The far quad is listed first, as triangles 0 and 1, so a search that stopped at its first
    // hit would report distance 5 instead of 2. The uv values equal x and y, so the hit's
    // coordinates must repeat the ray's 0.25 and 0.75.
    mesh.SetTriangles(std::vector<int32_t>{2, 1, 0, 2, 3, 1, 6, 5, 4, 6, 7, 5});
    auto hit = mesh.Raycast(Ray(Vector3(0.25f, 0.75f, 0), Vector3::forward), 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_FLOAT_EQ(2.0f, hit->distance);
    EXPECT_GE(hit->triangleIndex, 2);
    EXPECT_NEAR(0.25f, hit->textureCoord.x, 1e-5f);
    EXPECT_NEAR(0.75f, hit->textureCoord.y, 1e-5f);
    EXPECT_TRUE(hit->normal == Vector3::back);
    // Three misses: the quad at 2 is beyond the reach of 1.5, the ray passes beside x = 1, and the
    // ray points away.
    EXPECT_FALSE(mesh.Raycast(Ray(Vector3(0.25f, 0.75f, 0), Vector3::forward), 1.5f));
    EXPECT_FALSE(mesh.Raycast(Ray(Vector3(1.5f, 0.5f, 0), Vector3::forward), 100));
    EXPECT_FALSE(mesh.Raycast(Ray(Vector3(0.5f, 0.5f, 0), Vector3::back), 100));
}

TEST(MeshColliderTest, RaycastInWorldSpaceThroughAScaledObject) {
    SceneGraph scene;
    auto object = scene.CreateObject("doll");
    object->transform().SetPosition(Vector3(10, 0, 0));
    object->transform().SetLocalScale(Vector3(4, 4, 4));
    object->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // the quad now faces -x
    auto mesh = object->AddComponent<MeshFilter>()->mesh();
    // The mesh is filled before the collider is added, so the collider finds a complete one.
    mesh->SetVertices(Quad());
    mesh->SetTriangles(std::vector<int32_t>{2, 1, 0, 2, 3, 1});
    auto collider = object->AddComponent<MeshCollider>();  // takes the filter's mesh

    RaycastHit hit;
    // Scaled by 4 and turned, the quad stands at x = 10 with y from 0 to 4 and z from -4 to 0.
    // This ray meets its middle after 10 units, which would be 2.5 in the object's own scale; the
    // one at y = 5 passes above it.
    Ray ray(Vector3(0, 2, -2), Vector3::right);
    ASSERT_TRUE(collider->Raycast(ray, hit, 5000));
    EXPECT_NEAR(10.0f, hit.distance, 1e-4f);  // world units, not the object's
    EXPECT_TRUE(hit.point == Vector3(10, 2, -2));
    EXPECT_TRUE(hit.normal == Vector3::left);
    EXPECT_EQ(collider.get(), hit.collider);
    EXPECT_FALSE(collider->Raycast(ray, hit, 9.9f));
    EXPECT_FALSE(collider->Raycast(Ray(Vector3(0, 5, -2), Vector3::right), hit, 5000));
    collider->SetEnabled(false);
    EXPECT_FALSE(collider->Raycast(ray, hit, 5000));
}

}  // namespace
}  // namespace town::platform
