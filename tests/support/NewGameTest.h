// Tests over a new demo game that a script starts for a named player, on the script's fake
// clock, with its frames run by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "session/Session.h"
#include "support/TownScript.h"

namespace town::test {

class NewGameTest : public ::testing::Test {
  protected:
    // Runs the script's step "new_game" for the player, then the steps given (a JSON list's
    // items, such as the "chat" step that taps the start chat away).
    void StartNewGame(const std::string& player, const std::string& thenSteps = "") {
        const Value script = Json::Parse(
            R"({"seed": 7, "clock": 1577836770, "dt": 0.1, "player": )" +
            Json::Write(Value(player)) + R"(, "steps": [{"at": 0.0, "do": "new_game"})" +
            (thenSteps.empty() ? "" : ", " + thenSteps) + "]}");
        script_ = std::make_unique<TownScript>(script.AsDictionary());
        script_->Run();
    }
    Session& TheSession() { return script_->Town().TheSession(); }
    Game& TheGame() { return *TheSession().TheGame(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) script_->Town().Frame();
    }

    std::unique_ptr<TownScript> script_;
};

}  // namespace town::test
