// A headless host at 1280 x 720 without DPI, the GUI main view, and two overlapping touch
// bodies on quads (front at z 1, back at z 2) whose events are recorded with the final
// listener's; input comes from a touch script.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/ZN2DRectangle.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/input/ScriptedInput.h"
#include "support/LogCapture.h"

namespace town::test {

class GuiTouchFixture : public ::testing::Test {
  protected:
    struct Seen {
        std::string who;
        Quen::ZNEvent event;
    };

    // The bodies lie on the screen centre (640, 360); (100, 100) is empty GUI.
    static constexpr platform::Vector2 kCentre{640.0f, 360.0f};
    static constexpr platform::Vector2 kEmpty{100.0f, 100.0f};

    void SetUp() override;
    void TearDown() override;

    // Runs the touch script (JSON, times from 0) to its end plus `extraFrames`.
    void Play(const std::string& script, int extraFrames = 2);
    // "who:TYPE" of every recorded event, in order; who is front, back or final.
    std::vector<std::string> Trace() const;
    std::vector<std::string> TraceOf(const std::string& who) const;

    platform::NullRenderer* renderer_ = nullptr;
    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::EngineHost> host_;
    GUIMainView* view_ = nullptr;
    std::shared_ptr<ZN2DRectangle> front_;
    std::shared_ptr<ZN2DRectangle> back_;
    bool frontConsumes_ = false;
    std::vector<Seen> seen_;
    LogCapture logs_;
};

}  // namespace town::test
