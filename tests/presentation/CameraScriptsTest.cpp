// Every town script of the presentation tests runs as a test of its own: the world camera played
// through the real input on the start-up road, as the host plays it. The camera verbs' bad steps
// fail with their errors.
#include <gtest/gtest.h>

#include <string>

#include "support/ScriptErrors.h"
#include "support/ScriptSuite.h"
#include "support/TownScript.h"

namespace town::test {
namespace {

class CameraScriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CameraScriptTest, Runs) { EXPECT_NO_THROW(TownScript::Load(GetParam()).Run()); }

INSTANTIATE_TEST_SUITE_P(Scripts, CameraScriptTest,
                         ::testing::ValuesIn(ScriptsIn("tests/presentation/scripts")),
                         ScriptTestName);

// A town without a game, off the road or on it.
std::string Script(const std::string& steps) {
    return R"({"seed":1,"clock":1577836800,"player":"camera-verbs","steps":[)" + steps + "]}";
}
std::string RoadScript(const std::string& steps) {
    return R"({"seed":1,"clock":1577836800,"player":"camera-verbs","road":true,"steps":[)" + steps +
           "]}";
}

TEST(CameraVerbTest, BadStepsFailWithTheirErrors) {
    ExpectScriptErrors(
        {
            {"a drag off the road", R"({"do":"drag","from":[0,0],"to":[10,0]})",
             "step 1 (drag): the session has no world camera (needs \"road\": true)"},
        },
        Script);
    ExpectScriptErrors(
        {
            {"a drag without its end", R"({"do":"drag","from":[0,0]})",
             "step 1 (drag): needs \"to\": [x, y] in screen pixels"},
            {"a pinch about a number", R"({"do":"pinch","centre":5,"from":100,"to":200})",
             "step 1 (pinch): needs \"centre\": [x, y] in screen pixels"},
            {"a drag of negative frames", R"({"do":"drag","from":[0,0],"to":[10,0],"frames":-1})",
             "step 1 (drag): \"frames\" must not be negative"},
            {"a state the paused camera never reaches",
             R"({"do":"wait_camera","state":"AtRest","frames":3})",
             "step 1 (wait_camera): the camera is still Paused, not AtRest"},
            {"a camera of another size", R"({"do":"expect","camera":{"size":100}})",
             "step 1 (expect): the camera's size is 150.000000, not 100.000000"},
            {"a camera elsewhere",
             R"({"do":"expect","camera":{"state":"Paused","position":[820,520,140]}})",
             "step 1 (expect): the camera is at (820.000000, 520.000000, 150.000000), not "
             "(820.000000, 520.000000, 140.000000)"},
        },
        RoadScript);
}

}  // namespace
}  // namespace town::test
