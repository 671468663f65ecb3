// The game's scene object registry: creation from templates, double registration, Reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/SceneObject.h"
#include "support/ResourceFixture.h"

namespace town {
namespace {

using platform::SceneObjectPtr;

// The registry is static and so shared by the tests in one process. SetUp insists that it starts
// empty and TearDown empties it, since a leftover object would upset the exact list comparisons.
class OrvelGameResourcesTest : public test::ResourceFixture {
  protected:
    void SetUp() override {
        test::ResourceFixture::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body.
        ASSERT_TRUE(OrvelGameResources::GameObjects().empty());
    }
    void TearDown() override {
        OrvelGameResources::Reset();
        test::ResourceFixture::TearDown();
    }

    static size_t Registrations(const SceneObjectPtr& object) {
        const auto& all = OrvelGameResources::GameObjects();
        return static_cast<size_t>(std::count(all.begin(), all.end(), object));
    }
};

TEST_F(OrvelGameResourcesTest, ResetDestroysEveryRegisteredObjectAndEmptiesTheList) {
    auto made = OrvelGameResources::CreateEmpty("Quad");
    auto handed = platform::SceneObject::Create("Mask");
    OrvelGameResources::AddSceneObject(handed);
    // A null is stored as an entry like the others, so Reset has to pass over it.
    OrvelGameResources::AddSceneObject(nullptr);
    auto stray = platform::SceneObject::Create("NotRegistered");
    EXPECT_EQ(made->name(), "Quad");
    EXPECT_EQ(OrvelGameResources::GameObjects(),
              (std::vector<SceneObjectPtr>{made, handed, nullptr}));

    OrvelGameResources::Reset();
    // The list is empty at once; whether the objects are destroyed is asked only after a frame has
    // run.
    EXPECT_TRUE(OrvelGameResources::GameObjects().empty());
    RunFrames(1);
    EXPECT_TRUE(made->IsDestroyed());
    EXPECT_TRUE(handed->IsDestroyed());
    EXPECT_FALSE(stray->IsDestroyed());
}

TEST_F(OrvelGameResourcesTest, DestroyDropsOnlyTheFirstRegistration) {
    auto twice = OrvelGameResources::CreateEmpty("Twice");
    auto other = OrvelGameResources::CreateEmpty("Other");
    OrvelGameResources::AddSceneObject(twice);

    OrvelGameResources::Destroy(twice);
    // The list was twice, other, twice. Only the first entry goes, so the object is destroyed
    // while still registered, and the Reset in TearDown meets it again.
    EXPECT_EQ(OrvelGameResources::GameObjects(), (std::vector<SceneObjectPtr>{other, twice}));
    RunFrames(1);
    EXPECT_TRUE(twice->IsDestroyed());
    EXPECT_FALSE(other->IsDestroyed());
}

TEST_F(OrvelGameResourcesTest, ResetAfterDestroyLeavesTheDestroyedObjectAlone) {
    auto gone = OrvelGameResources::CreateEmpty("Gone");
    auto kept = OrvelGameResources::CreateEmpty("Kept");
    OrvelGameResources::Destroy(gone);
    RunFrames(1);
    ASSERT_EQ(Registrations(gone), 0u);

    // Only kept is left in the list, so Reset does not touch gone a second time.
    OrvelGameResources::Reset();
    RunFrames(1);
    EXPECT_TRUE(kept->IsDestroyed());
    EXPECT_TRUE(OrvelGameResources::GameObjects().empty());
}

TEST_F(OrvelGameResourcesTest, DestroyOfAnUnregisteredObjectStillDestroysIt) {
    auto kept = OrvelGameResources::CreateEmpty("Kept");
    auto loose = platform::SceneObject::Create("Loose");
    OrvelGameResources::Destroy(loose);
    // Neither call finds an entry to remove; a null is accepted without an exception and the list
    // keeps its one object.
    OrvelGameResources::Destroy(nullptr);
    RunFrames(1);
    EXPECT_TRUE(loose->IsDestroyed());
    EXPECT_EQ(OrvelGameResources::GameObjects(), (std::vector<SceneObjectPtr>{kept}));
}

TEST_F(OrvelGameResourcesTest, CreateCopiesTheTemplateAndRegistersTheCopy) {
    WriteResource("Prefabs/Spark.template", R"({"name": "Spark", "children": [{"name": "glow"}]})");
    auto first = OrvelGameResources::Create("Prefabs/Spark");
    // SafeCreate does the same as Create when the template exists: it makes a new copy, registered
    // after the first.
    auto second = OrvelGameResources::SafeCreate("Prefabs/Spark");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "Spark (Clone)");
    EXPECT_TRUE(first->Find("glow"));
    EXPECT_EQ(OrvelGameResources::GameObjects(), (std::vector<SceneObjectPtr>{first, second}));
}

TEST_F(OrvelGameResourcesTest, AMissingTemplateFailsCreateAndGivesNullFromSafeCreate) {
    EXPECT_THROW(OrvelGameResources::Create("Prefabs/Missing"), ArgumentException);
    // Neither failure leaves an entry behind, not even a null, which AddSceneObject would have
    // stored.
    EXPECT_EQ(OrvelGameResources::SafeCreate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(OrvelGameResources::GameObjects().empty());
}

}  // namespace
}  // namespace town
