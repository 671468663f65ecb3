// The world bars following their host on the shipped templates and fake time: after the first
// frame a timebar's or namebar's frame allocates nothing, with the host standing or moving, and
// the rush button's touch body goes along, so a tap at its new place reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Replaces the global operator new of this test program, which counts for every test in it.
#include "../bench/CountedAllocations.h"
#include "content/Cost.h"
#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gui/screens/KXGUINamebar.h"
#include "gui/screens/KXGUITimebar.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/ITouchable.h"
#include "gui/toolkit/ZN2DBody.h"
#include "gui/toolkit/ZNEvent.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/services/Clock.h"
#include "support/FakeClock.h"
#include "support/MainViewFixture.h"

namespace town::test {
namespace {

constexpr int64_t kNow = 1'700'000'000;

class WorldBarFollowTest : public ContentViewFixture {
  protected:
    void SetUp() override {
        platform::Clock::SetSource(clock_);
        clock_->SetUnixSeconds(kNow);
        ContentViewFixture::SetUp();
        RegisterScreenType<KXGUITimebar>("KXGUITimebar");
        RegisterScreenType<KXGUINamebar>("KXGUINamebar");
    }
    void TearDown() override {
        ContentViewFixture::TearDown();
        platform::Clock::SetSource(nullptr);
    }
    // A bar of the template under the main view, as the pool keeps it.
    template <class Bar>
    std::shared_ptr<Bar> Make(const char* path) {
        std::shared_ptr<KXGUIElement> made = KXUIBuilder::InstantiateElement(path);
        if (!made) return nullptr;
        auto bar = made->sceneObject()->GetComponent<Bar>();
        bar->SetParent(static_cast<KXGUIElement*>(nullptr));
        return bar;
    }
    // A timebar over a timer ending in 10 minutes, priced 10 to rush, following host_.
    std::shared_ptr<KXGUITimebar> ShowTimebar() {
        auto bar = Make<KXGUITimebar>(KXUIBuilder::kTimebarTemplate);
        if (!bar) return nullptr;
        const CostPtr price = Cost::FromDict(Json::Parse(R"({"2": 10})").AsDictionary());
        bar->Setup(
            nullptr, 10, "Building", MVUtils::EpochTime() + 600, 600, 1000, price,
            [this] { ++rushes_; }, [this] { return host_; }, nullptr, nullptr, nullptr, nullptr);
        return bar;
    }
    std::shared_ptr<KXGUINamebar> ShowNamebar() {
        auto bar = Make<KXGUINamebar>(KXUIBuilder::kNamebarTemplate);
        if (bar)
            bar->Setup(
                nullptr, "House", [this] { return host_; }, nullptr, nullptr, nullptr);
        return bar;
    }
    // The touchables of the main view under a screen point (top-left origin).
    std::vector<Quen::ITouchable*> HitsAt(platform::Vector2 at) {
        return view_->RayHit(
            platform::Vector2(at.x, static_cast<float>(platform::Screen::height()) - at.y));
    }
    // Touch down, up and the tap at a screen point (top-left origin), through the main view.
    void Tap(platform::Vector2 at) {
        std::vector<Quen::ITouchable*> hits = HitsAt(at);
        for (Quen::ZNEvent::TYPE type :
             {Quen::ZNEvent::TOUCH_BEGIN, Quen::ZNEvent::TOUCH_END, Quen::ZNEvent::TAP}) {
            Quen::ZNEvent event;
            event.type = type;
            event.position =
                platform::Vector2(at.x, static_cast<float>(platform::Screen::height()) - at.y);
            event.startPosition = event.position;
            view_->UpdateAndSendEvent(event, hits);
        }
    }

    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
    platform::Vector3 host_{300.0f, 200.0f, 0.0f};
    int rushes_ = 0;
};

TEST_F(WorldBarFollowTest, AFollowFrameAllocatesNothingAfterTheFirst) {
    struct Case {
        const char* bar;
        float stepPerFrame;  // pixels the host moves each frame
    };
    const Case cases[] = {
        {"timebar", 0.0f},
        {"timebar", 7.0f},
        {"namebar", 0.0f},
        {"namebar", 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bar) + " moving " + std::to_string(c.stepPerFrame));
        host_ = platform::Vector3(300.0f, 200.0f, 0.0f);
        std::shared_ptr<KXGUIElement> bar;
        if (std::string(c.bar) == "timebar") {
            bar = ShowTimebar();
        } else {
            bar = ShowNamebar();
        }
        ASSERT_NE(bar, nullptr);
        RunFrames(1);
        // The grow runs through these frames too: the bar's scale changes under its bodies.
        for (int frame = 0; frame < 10; ++frame) {
            host_.x += c.stepPerFrame;
            const uint64_t before = town::bench::Allocations();
            RunFrames(1);
            EXPECT_EQ(town::bench::Allocations() - before, 0u) << "frame " << frame + 2;
        }
        const platform::Vector2 at = bar->GetScreenPosition();
        EXPECT_NEAR(at.x, 300.0f + 10 * c.stepPerFrame, 0.01f);
        EXPECT_NEAR(at.y, 200.0f, 0.01f);
        platform::SceneObject::DestroyImmediate(bar->sceneObject());
    }
}

TEST_F(WorldBarFollowTest, TheRushButtonTakesATapWhereItsBarFollowedTheHost) {
    std::shared_ptr<KXGUITimebar> bar = ShowTimebar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->RushButton(), nullptr);
    RunFrames(8);  // grown in
    auto* rushBody = bar->RushButton()->sceneObject()->GetComponent<ZN2DBody>().get();
    ASSERT_NE(rushBody, nullptr);
    const platform::Vector2 before = bar->GetRushButtonScreenPosition();
    auto hits = [this, rushBody](platform::Vector2 at) {
        std::vector<Quen::ITouchable*> found = HitsAt(at);
        return std::find(found.begin(), found.end(), rushBody) != found.end();
    };
    ASSERT_TRUE(hits(before));

    host_ = platform::Vector3(900.0f, 500.0f, 0.0f);
    RunFrames(1);
    const platform::Vector2 after = bar->GetRushButtonScreenPosition();
    EXPECT_NEAR(after.x - before.x, 600.0f, 0.01f);
    EXPECT_NEAR(after.y - before.y, 300.0f, 0.01f);
    EXPECT_FALSE(hits(before));
    EXPECT_TRUE(hits(after));
    Tap(after);
    EXPECT_EQ(rushes_, 1);

    // Standing still, it keeps taking taps there (past the button's cool-down).
    RunFrames(20);
    Tap(after);
    EXPECT_EQ(rushes_, 2);
}

}  // namespace
}  // namespace town::test
