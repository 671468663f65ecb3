// Poses through parents: re-parenting that keeps the world or the local pose, directions, and
// the kept world matrices and renderer bounds, which every change of a pose, a parent or a mesh
// reaches by the next read.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "support/EngineFixture.h"

namespace town::platform {
namespace {

// The tolerance is needed because turns by 90 degrees go through floats and leave tiny remainders
// where the exact result is 0.
void ExpectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

void ExpectNear(const Matrix4x4& got, const Matrix4x4& want) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "entry " << i;
}

// The chain of local poses multiplied out, without any kept matrix.
Matrix4x4 Uncached(const SceneObject& o) {
    // Serves as the yardstick for the kept matrices. It reads local values and the parent links
    // alone and walks up to the root, so a matrix that missed a change cannot slip into the
    // expected result.
    const Transform& t = o.transform();
    Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    // The parent's matrix stands on the left: a point goes through the local pose first and then
    // through each parent outwards.
    return o.parentObject() ? Uncached(*o.parentObject()) * local : local;
}

class TransformTest : public test::EngineFixture {
  protected:
    // At (10, 0, 0), turned 90 degrees about z (x becomes y), scaled 2.
    SceneObjectPtr MakeParent() {
        auto parent = SceneObject::Create("Parent");
        parent->transform().SetLocalPosition(Vector3(10, 0, 0));
        parent->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
        parent->transform().SetLocalScale(Vector3(2, 2, 2));
        return parent;
    }
};

// Moves a child under a turned and scaled parent in both ways, then back to the top, and compares
// local and world values after each step.
TEST_F(TransformTest, ReparentingKeepsTheWorldOrTheLocalPose) {
    struct Case {
        bool worldPositionStays;
        Vector3 localPosition;
        Vector3 worldPosition;
        Vector3 localScale;
    };
    // The child starts at the top at (1, 2, 3) with scale 1 and no rotation.
    const Case cases[] = {
        // World kept: local = inverse parent pose of the world pose.
        {true, Vector3(1, 4.5f, 1.5f), Vector3(1, 2, 3), Vector3(0.5f, 0.5f, 0.5f)},
        // Local kept: the world pose moves with the parent.
        {false, Vector3(1, 2, 3), Vector3(6, 2, 6), Vector3(1, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldPositionStays);
        auto parent = MakeParent();
        auto child = SceneObject::Create("Child");
        child->transform().SetPosition(Vector3(1, 2, 3));
        ASSERT_TRUE(child->SetParent(parent.get(), c.worldPositionStays));
        // With the world pose kept, (1, 2, 3) minus (10, 0, 0) is (-9, 2, 3), turned back by 90
        // degrees (2, 9, 3), and halved (1, 4.5, 1.5).
        ExpectNear(child->transform().localPosition(), c.localPosition);
        // With the local pose kept, (1, 2, 3) doubled is (2, 4, 6), turned (-4, 2, 6), and moved
        // by the parent (6, 2, 6).
        ExpectNear(child->transform().position(), c.worldPosition);
        ExpectNear(child->transform().localScale(), c.localScale);
        // The world scale is the product along the parents: 0.5 * 2 = 1 when the world pose was
        // kept, 1 * 2 = 2 otherwise.
        ExpectNear(child->transform().lossyScale(),
                   c.worldPositionStays ? Vector3::one : Vector3(2, 2, 2));
        EXPECT_EQ(child->transform().rotation(),
                  c.worldPositionStays ? Quaternion::identity : Quaternion::Euler(0, 0, 90));
        // Back to the top keeping the world pose.
        Vector3 world = child->transform().position();
        // Without a second argument SetParent keeps the world pose, so at the top the local
        // position equals the world position noted before.
        ASSERT_TRUE(child->SetParent(nullptr));
        ExpectNear(child->transform().localPosition(), world);
        // An object that returns to the top goes to the end of the list of roots.
        EXPECT_EQ(scene().roots().back(), child);
    }
}

// Uses two levels below the turned parent, so that a result which took in just the nearest parent
// would be wrong.
TEST_F(TransformTest, WorldValuesGoThroughEveryParent) {
    auto parent = MakeParent();
    auto middle = SceneObject::Create("Middle");
    middle->SetParent(parent.get(), false);
    middle->transform().SetLocalPosition(Vector3(1, 0, 0));
    auto leaf = SceneObject::Create("Leaf");
    leaf->SetParent(middle.get(), false);
    leaf->transform().SetLocalPosition(Vector3(0, 1, 0));
    // Middle's local x is the world y after the turn, doubled; the leaf's local y is world -x.
    ExpectNear(middle->transform().position(), Vector3(10, 2, 0));
    // The leaf's (0, 1, 0) is doubled and turned to (-2, 0, 0), and from the middle at (10, 2, 0)
    // that leads to (8, 2, 0).
    ExpectNear(leaf->transform().position(), Vector3(8, 2, 0));
    ExpectNear(leaf->transform().localToWorldMatrix().MultiplyPoint(Vector3::zero),
               Vector3(8, 2, 0));
    ExpectNear(leaf->transform().InverseTransformPoint(Vector3(8, 2, 0)), Vector3::zero);
    // Setting a world position under parents lands there.
    leaf->transform().SetPosition(Vector3(-3, 5, 7));
    // The setter must work out the local position that the parents' turn and scale carry to this
    // point; storing the value as it is would land elsewhere.
    ExpectNear(leaf->transform().position(), Vector3(-3, 5, 7));
    // The inverse way: the middle's world position, seen from the parent, is its local (1, 0, 0)
    // again.
    ExpectNear(parent->transform().worldToLocalMatrix().MultiplyPoint(Vector3(10, 2, 0)),
               Vector3(1, 0, 0));
}

// Fixes the sense of each turn, then checks that Translate and Rotate work from the object's
// present pose.
TEST_F(TransformTest, DirectionsFollowRotation) {
    struct Case {
        const char* what;
        Quaternion rotation;
        Vector3 forward;
        Vector3 up;
        Vector3 right;
    };
    const Case cases[] = {
        {"none", Quaternion::identity, Vector3::forward, Vector3::up, Vector3::right},
        {"yaw 90", Quaternion::Euler(0, 90, 0), Vector3::right, Vector3::up, Vector3::back},
        {"pitch 90", Quaternion::Euler(90, 0, 0), Vector3::down, Vector3::forward, Vector3::right},
        {"roll 90 about z", Quaternion::AngleAxis(90, Vector3::forward), Vector3::forward,
         Vector3::left, Vector3::up},
    };
    auto object = SceneObject::Create("Turned");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets the rotation outright instead of adding to it, so one object can serve all rows.
        object->transform().SetRotation(c.rotation);
        ExpectNear(object->transform().forward(), c.forward);
        ExpectNear(object->transform().up(), c.up);
        ExpectNear(object->transform().right(), c.right);
    }
    object->transform().SetPosition(Vector3(1, 1, 1));
    // From (1, 1, 1) the target lies straight along negative z, so forward becomes back while up
    // stays up.
    object->transform().LookAt(Vector3(1, 1, -4));
    ExpectNear(object->transform().forward(), Vector3::back);
    ExpectNear(object->transform().up(), Vector3::up);
    // Clears the turn left by LookAt; otherwise the move along z would go the other way.
    object->transform().SetEulerAngles(Vector3(0, 0, 0));
    object->transform().Translate(Vector3(0, 0, 2));
    ExpectNear(object->transform().position(), Vector3(1, 1, 3));
    object->transform().Rotate(Vector3(0, 90, 0));
    // Translate follows the object's own axes. After the quarter turn about y its forward is world
    // x, so x goes from 1 to 2 and z stays at 3.
    object->transform().Translate(Vector3(0, 0, 1));
    ExpectNear(object->transform().position(), Vector3(2, 1, 3));
}

// A parent below its own child would close a loop, and walks up the parents, like the one in
// Uncached, would never end. Both refused calls must leave the tree as it was and log one error
// each.
TEST_F(TransformTest, ReparentingIntoItsOwnSubtreeIsRefused) {
    auto top = SceneObject::Create("Top");
    auto below = SceneObject::Create("Below");
    below->SetParent(top.get());
    EXPECT_FALSE(top->SetParent(below.get()));
    EXPECT_FALSE(top->SetParent(top.get()));
    EXPECT_EQ(top->parentObject(), nullptr);
    EXPECT_EQ(below->parent(), top);
    EXPECT_EQ(logs().Texts(LogLevel::Error).size(), 2u);
}

// Tests of the matrices that transforms keep between reads. The chain makes the expected places
// easy to work out by hand.
class TransformCacheTest : public test::EngineFixture {
  protected:
    // A root at (10, 0, 0) and links below it, each one unit further along its parent's x.
    std::vector<SceneObjectPtr> Chain(int links) {
        std::vector<SceneObjectPtr> chain;
        for (int i = 0; i < links; ++i) {
            auto o = SceneObject::Create("Link" + std::to_string(i));
            if (i > 0) o->SetParent(chain.back().get(), false);
            // The last of n links starts at x = 10 + (n - 1): 12 for a chain of 3, 17 for a chain
            // of 8.
            o->transform().SetLocalPosition(i == 0 ? Vector3(10, 0, 0) : Vector3(1, 0, 0));
            chain.push_back(o);
        }
        return chain;
    }
};

// Changes one link of a chain whose matrices have all been read, then compares every link with a
// fresh calculation and the last one also with a place worked out by hand.
TEST_F(TransformCacheTest, EveryChangeReachesTheKeptMatrices) {
    using Links = std::vector<SceneObjectPtr>;
    struct Case {
        const char* what;
        int links;
        std::function<void(Links&)> change;
        // Where the last link's origin is afterwards.
        Vector3 leaf;
    };
    // Some places worked out: with the middle turned, the leaf's unit step goes along y from (11,
    // 0, 0) to (11, 1, 0). With the root scaled by 2, the two steps count double, 10 + 2 + 2 = 14.
    // In the chain of 8, the turned link is at x = 13 and the four after it go up to y = 4.
    const Case cases[] = {
        {"move the root", 3, [](Links& l) { l[0]->transform().SetPosition(Vector3(0, 5, 0)); },
         Vector3(2, 5, 0)},
        {"rotate the middle", 3,
         [](Links& l) { l[1]->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90)); },
         Vector3(11, 1, 0)},
        {"scale the root", 3, [](Links& l) { l[0]->transform().SetLocalScale(Vector3(2, 2, 2)); },
         Vector3(14, 0, 0)},
        {"scale the root to 0", 3, [](Links& l) { l[0]->transform().SetLocalScale(Vector3::zero); },
         Vector3(10, 0, 0)},
        {"scale the root to 0 and back", 3,
         [](Links& l) {
             l[0]->transform().SetLocalScale(Vector3::zero);
             // At scale 0 the matrix has no true inverse. It is read here so that whatever is kept
             // for that state must be replaced once the scale is 1 again.
             l[2]->transform().worldToLocalMatrix();
             l[0]->transform().SetLocalScale(Vector3::one);
         },
         Vector3(12, 0, 0)},
        {"move the leaf under the root, its local pose kept", 3,
         [](Links& l) { l[2]->SetParent(l[0].get(), false); }, Vector3(11, 0, 0)},
        {"move the middle to the top, its world pose kept", 3,
         [](Links& l) {
             // The middle keeps its world place (11, 0, 0) when it leaves the root. The later move
             // must still reach the leaf below it, which ends at (12, 0, 3).
             l[1]->SetParent(nullptr);
             l[1]->transform().Translate(Vector3(0, 0, 3));
         },
         Vector3(12, 0, 3)},
        {"destroy the parent at once", 3,
         [](Links& l) { SceneObject::DestroyImmediate(l[1].get()); }, Vector3(1, 0, 0)},
        {"destroy the root at the end of the frame", 3,
         [](Links& l) {
             SceneObject::Destroy(l[0].get());
             // Destroy merely marks the root; this call carries it out without running a whole
             // frame.
             SceneGraph::Current()->RunDestruction();
         },
         Vector3(1, 0, 0)},
        {"a chain of 8, move the root", 8,
         [](Links& l) { l[0]->transform().SetPosition(Vector3(0, 0, 5)); }, Vector3(7, 0, 5)},
        {"a chain of 8, turn a middle link", 8,
         [](Links& l) { l[3]->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90)); },
         Vector3(13, 4, 0)},
        {"a chain of 8, the same pose again", 8,
         [](Links& l) { l[4]->transform().SetLocalPosition(Vector3(1, 0, 0)); }, Vector3(17, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Links links = Chain(c.links);
        // Every matrix is read (and kept) before the change.
        for (const auto& o : links) {
            // The reads matter although their results are dropped: without a matrix already kept,
            // the change would have nothing to invalidate and the row would prove little.
            o->transform().localToWorldMatrix();
            o->transform().worldToLocalMatrix();
        }
        c.change(links);
        // The list owns its links, so those that the change destroyed can still be read and are
        // checked too.
        for (const auto& o : links) {
            SCOPED_TRACE(o->name());
            const Transform& t = o->transform();
            ExpectNear(t.localToWorldMatrix(), Uncached(*o));
            ExpectNear(t.worldToLocalMatrix(), Uncached(*o).inverse());
            ExpectNear(t.localToWorldMatrix().MultiplyPoint3x4(Vector3::zero), t.position());
        }
        // The comparison above would also pass if a change had no effect at all, since both sides
        // would then agree on the old pose. The fixed place rules that out.
        ExpectNear(links.back()->transform().localToWorldMatrix().MultiplyPoint3x4(Vector3::zero),
                   c.leaf);
        SceneObject::DestroyImmediate(links.front().get());
    }
}

// The number stands for one particular matrix across all objects, so whoever remembers it can tell
// by a single comparison whether a result is still valid, even if it came from another object.
TEST_F(TransformCacheTest, ANewMatrixGetsANumberNoMatrixHadBefore) {
    auto a = SceneObject::Create("A");
    auto b = SceneObject::Create("B");
    const uint64_t first = a->transform().worldVersion();
    // Reading again without a change must not hand out a new number.
    EXPECT_EQ(a->transform().worldVersion(), first);
    b->transform().SetPosition(Vector3(1, 0, 0));
    EXPECT_NE(b->transform().worldVersion(), first);
    a->transform().SetPosition(Vector3(0, 1, 0));
    const uint64_t moved = a->transform().worldVersion();
    EXPECT_NE(moved, first);
    // Both objects have moved once by now, so a separate counter in each object could give the
    // same number to both; this must not happen.
    EXPECT_NE(moved, b->transform().worldVersion());
    // Setting the pose it has keeps the matrix.
    a->transform().SetPosition(Vector3(0, 1, 0));
    EXPECT_EQ(a->transform().worldVersion(), moved);
}

class RendererBoundsTest : public test::EngineFixture {
  protected:
    // A 2 x 2 quad centred on a child at (1, 0, 0) of a parent at the origin.
    void SetUp() override {
        parent_ = SceneObject::Create("Parent");
        child_ = SceneObject::Create("Child");
        child_->SetParent(parent_.get(), false);
        child_->transform().SetLocalPosition(Vector3(1, 0, 0));
        filter_ = child_->AddComponent<MeshFilter>();
        // Writes to the filter's own mesh, which the "another mesh" row later replaces through
        // SetSharedMesh.
        filter_->mesh()->SetVertices(Square(1));
        filter_->mesh()->SetTriangles(std::vector<int32_t>{0, 1, 2, 2, 1, 3});
        renderer_ = child_->AddComponent<MeshRenderer>();
    }

    // The corners all lie at z = 0, so bounds worked out from them have no depth: Square(1) gives
    // a size of (2, 2, 0).
    static std::vector<Vector3> Square(float half) {
        return {{-half, -half, 0}, {-half, half, 0}, {half, -half, 0}, {half, half, 0}};
    }

    SceneObjectPtr parent_;
    SceneObjectPtr child_;
    std::shared_ptr<MeshFilter> filter_;
    std::shared_ptr<MeshRenderer> renderer_;
};

// Reads the bounds once, changes something they depend on, and reads them again. The second read
// must show the change without the renderer being told of it.
TEST_F(RendererBoundsTest, KeptBoundsFollowThePoseTheMeshAndTheFilter) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool drawn;
        Vector3 center;
        Vector3 size;
    };
    // The functions capture the fixture, not the objects, so they act on what SetUp has built by
    // the time they are called. In the quarter turn the child's place goes from (1, 0, 0) to (0,
    // 1, 0), and the square keeps its size. Bounds set by hand are taken as given: their centre
    // (0, 1, 0) plus the child's place gives (1, 1, 0).
    const Case cases[] = {
        {"unchanged", [] {}, true, Vector3(1, 0, 0), Vector3(2, 2, 0)},
        {"the parent moves", [this] { parent_->transform().SetPosition(Vector3(0, 3, 0)); }, true,
         Vector3(1, 3, 0), Vector3(2, 2, 0)},
        {"the parent turns a quarter about z",
         [this] { parent_->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90)); }, true,
         Vector3(0, 1, 0), Vector3(2, 2, 0)},
        {"the object is scaled", [this] { child_->transform().SetLocalScale(Vector3(3, 1, 1)); },
         true, Vector3(1, 0, 0), Vector3(6, 2, 0)},
        {"the vertices change and the bounds are worked out again",
         [this] {
             filter_->mesh()->SetVertices(Square(2));
             // Works the mesh's bounds out from the new corners: half a side is now 2, so the size
             // becomes 4 x 4.
             filter_->mesh()->RecalculateBounds();
         },
         true, Vector3(1, 0, 0), Vector3(4, 4, 0)},
        {"the bounds are set",
         [this] { filter_->mesh()->SetBounds(Bounds(Vector3(0, 1, 0), Vector3(2, 2, 2))); }, true,
         Vector3(1, 1, 0), Vector3(2, 2, 2)},
        {"another mesh",
         [this] {
             auto mesh = std::make_shared<Mesh>();
             mesh->SetVertices(Square(0.5f));
             // One triangle is enough here, as its three corners already span the whole 1 x 1
             // square.
             mesh->SetTriangles(std::vector<int32_t>{0, 1, 2});
             filter_->SetSharedMesh(mesh);
         },
         true, Vector3(1, 0, 0), Vector3(1, 1, 0)},
        {"the mesh filter goes", [this] { Component::DestroyImmediate(filter_.get()); }, false,
         Vector3(), Vector3()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds a new parent, child, mesh and renderer for each row, so the changes of earlier
        // rows do not add up.
        SetUp();
        // This read comes before the change so that there are kept bounds which the change must
        // reach.
        ASSERT_TRUE(renderer_->WorldBounds().has_value());
        c.change();
        std::optional<Bounds> b = renderer_->WorldBounds();
        ASSERT_EQ(b.has_value(), c.drawn);
        // Without a mesh filter there are no bounds, and the empty optional must not be read.
        if (!b) continue;
        ExpectNear(b->center, c.center);
        ExpectNear(b->size(), c.size);
    }
}

}  // namespace
}  // namespace town::platform
