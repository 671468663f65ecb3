// Tests over the demo town started by a script, with the town's timers run by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "platform/services/ManualTimerScheduler.h"
#include "session/Session.h"
#include "support/LogCapture.h"
#include "support/TownScript.h"
#include "world/simulation/Simulation.h"

namespace town::test {

// Installs timers_ as the current scheduler before the script starts the town, so the town comes
// up with it already in place. The accessors all go through script_ and hold only between SetUp
// and TearDown.
class StartedTownTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::TimerScheduler::SetCurrent(timers_);
        script_ = TownScript::StartedGame();
        log_ = std::make_unique<LogCapture>();  // after the town's own capture
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the inner log capture goes before the town with its own
        // capture, and the scheduler stays current until the town is destroyed.
        log_.reset();
        script_.reset();
        platform::TimerScheduler::SetCurrent(nullptr);
    }

    Game& TheGame() { return script_->TheGame(); }
    Simulation& World() { return *TheGame().simulation; }
    Session& TheSession() { return script_->Town().TheSession(); }
    DictPtr Farm() { return MVUtils::LoadDict(TheGame().gameState, "farm"); }
    uint64_t Now() { return MVUtils::EpochTime(); }

    std::shared_ptr<platform::ManualTimerScheduler> timers_ =
        std::make_shared<platform::ManualTimerScheduler>();
    std::unique_ptr<TownScript> script_;
    std::unique_ptr<LogCapture> log_;
};

}  // namespace town::test
