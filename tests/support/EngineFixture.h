// A test fixture that runs an engine on fixed frame steps and captures the log.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "support/LogCapture.h"

namespace town::test {

// Every frame lasts 0.1 s unless the test sets another step on clock().
// The engine shuts down in TearDown, while the test's own members still exist.
class EngineFixture : public ::testing::Test {
  protected:
    void TearDown() override { engine_->Shutdown(); }

    platform::Engine& engine() { return *engine_; }
    platform::FixedStepClock& clock() { return *clock_; }
    platform::SceneGraph& scene() { return engine_->scene(); }
    LogCapture& logs() { return logs_; }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) engine_->RunFrame();
    }

  private:
    LogCapture logs_;
    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::Engine> engine_ = std::make_unique<platform::Engine>(clock_);
};

}  // namespace town::test
