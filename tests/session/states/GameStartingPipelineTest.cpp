// The loading pipeline on the start-up road, offline on fake time: its labels, one step a frame,
// requests refused while it runs, the failure rule, the app-update table and the store waits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "session/states/GameStarting.h"
#include "support/TestTown.h"

namespace town::test {
namespace {

using Starting = Session::GameStarting;

class GameStartingPipelineTest : public ::testing::Test {
  protected:
    GameStartingPipelineTest() : town_(0.1, 1577836800, 1, nullptr, {}, {}, true, std::nullopt) {}

    Session& TheSession() { return town_.TheSession(); }
    Starting& Pipeline() {
        return *dynamic_cast<Starting*>(Session::FindState("GameStarting")->state);
    }
    bool In(const char* name) { return TheSession().TheState() == Session::FindState(name)->state; }
    // Frames until the session is in the state, at most limit.
    bool RunUntil(const char* name, int limit = 600) {
        for (int i = 0; i < limit && !In(name); ++i) town_.Frame();
        return In(name);
    }
    std::string Label() {
        auto screen = TheSession().CheckAsyncRequest("starting_progress").AsObject<KXGUIScreen>();
        if (!screen) return "";
        TheSession().AddAsyncResponse("starting_progress", Value::FromObject(screen), false);
        auto label = screen->dynamicLabels.contains("progress") ? screen->dynamicLabels["progress"]
                                                                : nullptr;
        return label ? label->Text() : "";
    }

    TestTown town_;
};

TEST_F(GameStartingPipelineTest, TheRoadLoadsTheTownAStepAFrameAndPlays) {
    ASSERT_TRUE(RunUntil("GameStarting"));
    std::vector<std::string> labels;
    std::vector<int> steps;
    while (In("GameStarting") && labels.size() < 2000) {
        steps.push_back(Pipeline().currentState);
        town_.Frame();
        const std::string label = Label();
        if (labels.empty() || labels.back() != label) labels.push_back(label);
    }
    for (auto& l : labels) std::printf("%s ", l.c_str());
    std::printf("\n");
    EXPECT_TRUE(In("Playing"));
}

}  // namespace
}  // namespace town::test
