// Unloading unused assets through the service routine: shared host, monitor and callback order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/AssetServices.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/TextAsset.h"
#include "support/ResourceFixture.h"

namespace town {
namespace {

using Monitor = AssetServices::MonitorPtr;

// Follows an unload of unused assets from the request to its completed monitor, with and without a
// scene. With a scene, requests become components on one shared host object, and a counter of
// running services decides how long that host stays. A frame then drops the unused resources, runs
// the callback and completes the monitor, in that order. Host and counter are static state shared
// between tests, so TearDown runs frames until the host is gone.
class AssetServicesTest : public test::ResourceFixture {
  protected:
    void TearDown() override {
        // Let unloads still under way finish so the host is gone before the next test.
        for (int i = 0; i < 5 && AssetServices::ServiceObject(); ++i) RunFrames(1);
        test::ResourceFixture::TearDown();
    }
};

TEST(AssetServicesWithoutScene, CompletesAtOnceAfterRunningTheCallback) {
    ASSERT_EQ(platform::SceneGraph::Current(), nullptr);
    int calls = 0;
    // With no scene there is no host to wait on, so the callback has already run when the call
    // returns.
    Monitor monitor = AssetServices::CreateUnloadUnusedAssetService([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(monitor->IsCompleted);
    EXPECT_FALSE(AssetServices::ServiceObject());
    EXPECT_TRUE(AssetServices::CreateUnloadUnusedAssetService(nullptr)->IsCompleted);
}

TEST_F(AssetServicesTest, UnloadDropsUnusedResourcesThenRunsTheCallbackThenCompletes) {
    WriteResource("Texts/unused.txt", "a");
    WriteResource("Texts/held.txt", "b");
    // The returned pointer is dropped, leaving this asset in the cache without a user, while held
    // keeps the other in use through the unload.
    platform::Resources::Load<platform::TextAsset>("Texts/unused");
    auto held = platform::Resources::Load<platform::TextAsset>("Texts/held");
    ASSERT_EQ(platform::Resources::cachedCount(), 2u);

    // Declared before the call because the callback reads it; the callback runs in a later frame,
    // when the assignment is done.
    Monitor monitor;
    std::vector<std::string> order;
    monitor = AssetServices::CreateUnloadUnusedAssetService([&] {
        order.push_back(std::string("callback, completed=") +
                        (monitor->IsCompleted ? "yes" : "no") +
                        ", cached=" + std::to_string(platform::Resources::cachedCount()));
    });
    ASSERT_TRUE(AssetServices::ServiceObject());
    EXPECT_EQ(AssetServices::ServiceObject()->name(), "AssetServices");
    EXPECT_EQ(AssetServices::ServiceCounter(), 1);
    EXPECT_FALSE(monitor->IsCompleted);
    EXPECT_TRUE(order.empty());

    RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"callback, completed=no, cached=1"}));
    EXPECT_TRUE(monitor->IsCompleted);
    EXPECT_EQ(AssetServices::ServiceCounter(), 0);
    EXPECT_FALSE(AssetServices::ServiceObject());
}

TEST_F(AssetServicesTest, OverlappingUnloadsShareOneHostThatGoesWithTheLast) {
    Monitor second;
    platform::SceneObjectPtr hostInSecond;
    Monitor first = AssetServices::CreateUnloadUnusedAssetService([&] {
        // Starts the second unload while the first is still incomplete, so the host is kept and
        // reused instead of destroyed between the two.
        second = AssetServices::CreateUnloadUnusedAssetService(
            [&] { hostInSecond = AssetServices::ServiceObject(); });
    });
    auto host = AssetServices::ServiceObject();
    ASSERT_TRUE(host);

    RunFrames(1);
    ASSERT_TRUE(first->IsCompleted);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->IsCompleted);
    EXPECT_EQ(AssetServices::ServiceObject(), host) << "the host outlives the first unload";
    EXPECT_EQ(AssetServices::ServiceCounter(), 1);
    // The finished first service is still a component of the host, so there are two components
    // while the counter is 1.
    EXPECT_EQ(host->GetComponents<AssetServices>().size(), 2u);

    RunFrames(1);
    EXPECT_TRUE(second->IsCompleted);
    EXPECT_EQ(hostInSecond, host);
    EXPECT_FALSE(AssetServices::ServiceObject());
    EXPECT_TRUE(host->IsDestroyed());

    Monitor third = AssetServices::CreateUnloadUnusedAssetService(nullptr);
    ASSERT_TRUE(AssetServices::ServiceObject());
    // The local pointer still holds the old host, so a new object cannot have taken its address
    // and the comparison is meaningful.
    EXPECT_NE(AssetServices::ServiceObject(), host);
    RunFrames(1);
    EXPECT_TRUE(third->IsCompleted);
}

TEST_F(AssetServicesTest, TwoUnloadsStartedTogetherBothCompleteOnTheSameHost) {
    Monitor a = AssetServices::CreateUnloadUnusedAssetService(nullptr);
    Monitor b = AssetServices::CreateUnloadUnusedAssetService(nullptr);
    auto host = AssetServices::ServiceObject();
    // Both requests are counted at once, and the host goes when the last of them has finished in
    // the same frame.
    EXPECT_EQ(AssetServices::ServiceCounter(), 2);
    EXPECT_EQ(host->GetComponents<AssetServices>().size(), 2u);
    RunFrames(1);
    EXPECT_TRUE(a->IsCompleted);
    EXPECT_TRUE(b->IsCompleted);
    EXPECT_FALSE(AssetServices::ServiceObject());
}

TEST_F(AssetServicesTest, AHostDestroyedElsewhereIsReplacedWithAFreshCount) {
    AssetServices::CreateUnloadUnusedAssetService(nullptr);
    auto lost = AssetServices::ServiceObject();
    // Removes the host while its service is still counted. The next request must start again at 1;
    // with the lost service included it would be 2, and the host would outlast its work.
    platform::SceneObject::Destroy(lost.get());
    RunFrames(1);

    Monitor next = AssetServices::CreateUnloadUnusedAssetService(nullptr);
    EXPECT_NE(AssetServices::ServiceObject(), lost);
    EXPECT_EQ(AssetServices::ServiceCounter(), 1);
    RunFrames(1);
    EXPECT_TRUE(next->IsCompleted);
    EXPECT_FALSE(AssetServices::ServiceObject());
}

}  // namespace
}  // namespace town
