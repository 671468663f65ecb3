// Poses through parents: re-parenting that keeps the world or the local pose, and directions.
#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "support/EngineFixture.h"

namespace town::platform {
namespace {

void ExpectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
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
        ExpectNear(child->transform().localPosition(), c.localPosition);
        ExpectNear(child->transform().position(), c.worldPosition);
        ExpectNear(child->transform().localScale(), c.localScale);
        ExpectNear(child->transform().lossyScale(),
                   c.worldPositionStays ? Vector3::one : Vector3(2, 2, 2));
        EXPECT_EQ(child->transform().rotation(),
                  c.worldPositionStays ? Quaternion::identity : Quaternion::Euler(0, 0, 90));
        // Back to the top keeping the world pose.
        Vector3 world = child->transform().position();
        ASSERT_TRUE(child->SetParent(nullptr));
        ExpectNear(child->transform().localPosition(), world);
        EXPECT_EQ(scene().roots().back(), child);
    }
}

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
    ExpectNear(leaf->transform().position(), Vector3(8, 2, 0));
    ExpectNear(leaf->transform().localToWorldMatrix().MultiplyPoint(Vector3::zero),
               Vector3(8, 2, 0));
    ExpectNear(leaf->transform().InverseTransformPoint(Vector3(8, 2, 0)), Vector3::zero);
    // Setting a world position under parents lands there.
    leaf->transform().SetPosition(Vector3(-3, 5, 7));
    ExpectNear(leaf->transform().position(), Vector3(-3, 5, 7));
    ExpectNear(parent->transform().worldToLocalMatrix().MultiplyPoint(Vector3(10, 2, 0)),
               Vector3(1, 0, 0));
}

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
        object->transform().SetRotation(c.rotation);
        ExpectNear(object->transform().forward(), c.forward);
        ExpectNear(object->transform().up(), c.up);
        ExpectNear(object->transform().right(), c.right);
    }
    object->transform().SetPosition(Vector3(1, 1, 1));
    object->transform().LookAt(Vector3(1, 1, -4));
    ExpectNear(object->transform().forward(), Vector3::back);
    ExpectNear(object->transform().up(), Vector3::up);
    object->transform().SetEulerAngles(Vector3(0, 0, 0));
    object->transform().Translate(Vector3(0, 0, 2));
    ExpectNear(object->transform().position(), Vector3(1, 1, 3));
    object->transform().Rotate(Vector3(0, 90, 0));
    object->transform().Translate(Vector3(0, 0, 1));
    ExpectNear(object->transform().position(), Vector3(2, 1, 3));
}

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

}  // namespace
}  // namespace town::platform
