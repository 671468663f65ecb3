// The timebar on the shipped template and fake time: its price and meter as the timer runs, its
// display time with and without guidance pointing at the rush button, the end of its timer, a
// close without the finish action, the watch-ad button, and timers of no length or not begun.
// Then the two bars following a moving host: after the first frame a timebar's or namebar's frame
// allocates nothing, and the rush button's touch body goes along, so a tap at its new place
// reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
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
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/ZN2DBody.h"
#include "gui/toolkit/ZNEvent.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/services/Clock.h"
#include "support/FakeClock.h"
#include "support/MainViewFixture.h"
#include "support/TownScript.h"

namespace town::test {
namespace {

constexpr int64_t kNow = 1'700'000'000;

class KXGUITimebarTest : public ContentViewFixture {
  protected:
    void SetUp() override {
        platform::Clock::SetSource(clock_);
        clock_->SetUnixSeconds(kNow);
        ContentViewFixture::SetUp();
        RegisterScreenType<KXGUITimebar>("KXGUITimebar");
        std::shared_ptr<KXGUIElement> made =
            KXUIBuilder::InstantiateElement("Prefabs/GUI/Widgets/Timebar");
        ASSERT_NE(made, nullptr);
        bar_ = made->sceneObject()->GetComponent<KXGUITimebar>();
        ASSERT_NE(bar_, nullptr);
        bar_->SetParent(static_cast<KXGUIElement*>(nullptr));  // under the main view, as pooled
    }
    void TearDown() override {
        bar_.reset();
        ContentViewFixture::TearDown();
        platform::Clock::SetSource(nullptr);
    }
    // A bar over a timer of total seconds ending in left seconds, priced 10 to rush.
    void Show(float duration, uint64_t left, uint64_t total, bool rush = true,
              bool watchAd = false) {
        const CostPtr price = Cost::FromDict(Json::Parse(R"({"2": 10})").AsDictionary());
        bar_->Setup(
            nullptr, 10, "Building", MVUtils::EpochTime() + left, total, duration, price,
            rush ? KXGUITimebar::Action([this] { ++rushes_; }) : nullptr,
            [] { return platform::Vector3(300, 200, 0); }, [this] { ++finishes_; }, nullptr,
            nullptr, watchAd ? KXGUITimebar::Action([] {}) : nullptr);
    }
    // Moves the wall clock and runs one frame.
    void After(double seconds) {
        clock_->Advance(seconds);
        RunFrames(1);
    }
    std::string Text(const char* child) {
        auto label = std::dynamic_pointer_cast<KXGUILabel>(bar_->dict.at(child));
        return label ? label->Text() : "<none>";
    }
    bool ChildActive(const char* child) { return bar_->dict.at(child)->IsActive(); }

    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
    std::shared_ptr<KXGUITimebar> bar_;
    int rushes_ = 0;
    int finishes_ = 0;
};

TEST_F(KXGUITimebarTest, TheRushPriceFallsWithTheTimeLeft) {
    Show(1000, 100, 100);
    EXPECT_EQ(Text("rush_cost_label"), "10");
    EXPECT_EQ(Text("duration_label"), "1m 40s");
    EXPECT_EQ(bar_->maxJellyCost, 10);
    After(50);
    EXPECT_EQ(Text("rush_cost_label"), "5");
    EXPECT_FLOAT_EQ(bar_->meter->Progress(), 0.5f);
    After(45);
    EXPECT_EQ(Text("rush_cost_label"), "1");
    EXPECT_EQ(Text("duration_label"), "5s");
    After(5);
    EXPECT_EQ(Text("rush_cost_label"), "0");
    EXPECT_EQ(Text("duration_label"), "0s");
    EXPECT_EQ(finishes_, 1);
}

TEST_F(KXGUITimebarTest, ItRunsItsFinishActionAfterItsDisplayTimeThenShrinksBackToThePool) {
    Show(3, 60, 60);
    EXPECT_TRUE(bar_->IsActive());
    RunFrames(25);  // 2.5 s
    EXPECT_EQ(finishes_, 0);
    RunFrames(8);  // past 3 s
    EXPECT_EQ(finishes_, 1);
    EXPECT_TRUE(bar_->IsActive());  // shrinking
    RunFrames(7);                   // past the 0.5 s shrink
    EXPECT_FALSE(bar_->IsActive());
    EXPECT_EQ(bar_->GetParent(), &view_->sceneObject()->transform());
    EXPECT_EQ(finishes_, 1);
}

TEST_F(KXGUITimebarTest, GuidancePointingAtTheRushButtonKeepsItPastItsDisplayTime) {
    Show(3, 60, 60);
    KXGUI::GetInstance()->WhitelistElement(bar_->RushButton());
    RunFrames(50);  // 5 s
    EXPECT_EQ(finishes_, 0);
    EXPECT_EQ(Text("duration_label"), "1m");  // the wall clock stood still
    After(10);
    EXPECT_EQ(Text("duration_label"), "50s");
    KXGUI::GetInstance()->UnWhitelistElement(bar_->RushButton());
    RunFrames(2);
    EXPECT_EQ(finishes_, 1);
}

TEST_F(KXGUITimebarTest, ATimerEndingOrLongPastClosesItAtOnce) {
    const struct {
        const char* name;
        double jump;
    } cases[] = {
        {"ending during the display time", 10},
        {"found past its end when the frames resume", 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        finishes_ = 0;
        Show(30, 10, 60);
        RunFrames(2);
        EXPECT_EQ(finishes_, 0);
        After(c.jump);
        EXPECT_EQ(finishes_, 1);
        EXPECT_EQ(Text("duration_label"), "0s");
        RunFrames(7);
        EXPECT_FALSE(bar_->IsActive());
        bar_->sceneObject()->SetActive(true);  // taken again from the pool
    }
}

TEST_F(KXGUITimebarTest, CloseShrinksItWithoutTheFinishActionAndDoesNothingOnceInThePool) {
    Show(30, 60, 60);
    RunFrames(3);
    bar_->RemoveCompleteAction();
    bar_->Close();
    bar_->RushButton()->MockClick();
    EXPECT_EQ(rushes_, 0);  // the rush listener goes at once
    RunFrames(7);
    EXPECT_FALSE(bar_->IsActive());
    EXPECT_EQ(finishes_, 0);
    bar_->Close();  // back in the pool: nothing
    RunFrames(3);
    EXPECT_FALSE(bar_->IsActive());
    EXPECT_EQ(finishes_, 0);
}

TEST_F(KXGUITimebarTest, TheRushAndWatchAdButtonsShowOnlyWithTheirActions) {
    const struct {
        bool rush, watchAd;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rush) + " " + std::to_string(c.watchAd));
        Show(30, 60, 60, c.rush, c.watchAd);
        EXPECT_EQ(ChildActive("rush_button"), c.rush);
        EXPECT_EQ(bar_->RushButton() != nullptr, c.rush);
        EXPECT_EQ(ChildActive("watch_ad_button"), c.watchAd);
        EXPECT_EQ(ChildActive("watch_ad_label"), c.watchAd);
        EXPECT_EQ(bar_->watchAdButton != nullptr, c.watchAd);
    }
    // The rush button carries the guidance tag of the selected object's rush.
    Show(30, 60, 60);
    EXPECT_EQ(bar_->RushButton()->SessionActionId(),
              "SubHud_" + bar_->originalRushButtonSessionActionId.value());
}

TEST_F(KXGUITimebarTest, ATimerOfNoLengthIsDoneAndOneNotBegunHasNotStarted) {
    const struct {
        const char* name;
        uint64_t complete, total, now;
        float progress;
    } cases[] = {
        {"no length", kNow, 0, kNow, 1.0f},
        {"no length, overdue", kNow, 0, kNow + 9, 1.0f},
        {"starts in 40 s", kNow + 100, 60, kNow, 0.0f},
        {"half done", kNow + 30, 60, kNow, 0.5f},
        {"overdue", kNow, 60, kNow + 30, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(KXGUITimebar::Progress(c.complete, c.total, c.now), c.progress);
    }
    // Not begun: the full price, not a free rush.
    Show(30, 100, 60);
    EXPECT_EQ(Text("rush_cost_label"), "10");
    EXPECT_FLOAT_EQ(bar_->meter->Progress(), 0.0f);
}

TEST_F(KXGUITimebarTest, TheScriptExpectationReadsTheShownBar) {
    TownScript script(Dictionary::Create());
    const TownScript::Verb& expect = TownScript::Expectations().at("timebar");
    auto step = [](const char* json) { return Json::Parse(json).AsDictionary(); };
    Show(30, 260, 520);
    EXPECT_TRUE(expect(script, step(R"({"timebar": {"left": "4m 20s", "rush": "5"}})")));
    EXPECT_THROW(expect(script, step(R"({"timebar": {"rush": "4"}})")), std::runtime_error);
    EXPECT_THROW(expect(script, step(R"({"timebar": null})")), std::runtime_error);
    bar_->Close();
    RunFrames(7);
    EXPECT_TRUE(expect(script, step(R"({"timebar": null})")));
    EXPECT_THROW(expect(script, step(R"({"timebar": {}})")), std::runtime_error);
}

// Bars that follow a host standing at host_, which a test moves between frames; timebars and
// namebars made afresh for each case.
class WorldBarFollowTest : public KXGUITimebarTest {
  protected:
    void SetUp() override {
        KXGUITimebarTest::SetUp();
        RegisterScreenType<KXGUINamebar>("KXGUINamebar");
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

    platform::Vector3 host_{300.0f, 200.0f, 0.0f};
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
