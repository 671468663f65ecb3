// Every town script of the session tests runs as a test of its own; the session verbs' bad steps
// fail with their errors.
#include <gtest/gtest.h>

#include <string>

#include "support/ScriptErrors.h"
#include "support/ScriptSuite.h"
#include "support/TownScript.h"

namespace town::test {
namespace {

// The parameter is one script as ScriptsIn lists it, in the form that TownScript::Load takes.
class SessionScriptTest : public ::testing::TestWithParam<std::string> {};

// Loading is inside the expectation as well, so a script that throws while it is read fails its
// own test just as a failing step does, and the other scripts still run.
TEST_P(SessionScriptTest, Runs) { EXPECT_NO_THROW(TownScript::Load(GetParam()).Run()); }

// The list is made when gtest registers the tests, before any of them runs, so what ScriptsIn
// returns at that moment fixes which tests exist.
INSTANTIATE_TEST_SUITE_P(Scripts, SessionScriptTest,
                         ::testing::ValuesIn(ScriptsIn("tests/session/scripts")), ScriptTestName);

// A town with no game: the session as the town makes it, in its first state.
std::string Script(const std::string& steps) {
    // The steps are pasted between the brackets as they are, so a caller may pass several, joined
    // by commas, and must pass valid JSON.
    return R"({"seed":1,"clock":1577836800,"player":"session-verbs","steps":[)" + steps + "]}";
}

// The same town on the start-up road.
std::string RoadScript(const std::string& steps) {
    // Differs from Script only in "road":true, which also changes the first state: Authorizing
    // here, Sunset there.
    return R"({"seed":1,"clock":1577836800,"player":"session-verbs","road":true,"steps":[)" +
           steps + "]}";
}

TEST(SessionVerbTest, BadStepsFailWithTheirErrors) {
    // Each row holds a label, the steps and the whole error expected. Step numbers in the errors
    // count from 1, so a row with a single step always fails at step 1.
    ExpectScriptErrors(
        {
            {"request without a state", R"({"at":0,"do":"request"})",
             "step 1 (request): needs \"state\": a state's name"},
            {"request of an empty name", R"({"at":0,"do":"request","state":""})",
             "step 1 (request): needs \"state\": a state's name"},
            {"request of a name in another case", R"({"at":0,"do":"request","state":"Vending"})",
             "step 1 (request): no state is named Vending"},
            {"request with a text for the context",
             R"({"at":0,"do":"request","state":"Playing","new_context":"yes"})",
             "step 1 (request): \"new_context\" must be true or false"},
            {"expect a state that is not current",
             R"({"at":0,"do":"expect","session_state":"Playing"})",
             "step 1 (expect): the session is in Sunset, not Playing"},
            {"expect a number for a state", R"({"at":0,"do":"expect","session_state":3})",
             "step 1 (expect): needs \"session_state\": a state's name"},
        },
        Script);
}

// The driver's verbs off the road, and bad steps on it.
TEST(SessionVerbTest, RoadStepsFailWithTheirErrors) {
    // These steps are well formed, so what each one lacks is the road. In the third row Sunset is
    // indeed the current state off the road, which leaves "entered" as the part that fails.
    ExpectScriptErrors(
        {
            {"background off the road", R"({"at":0,"do":"background","paused":true})",
             "step 1 (background): needs the road (\"road\": true)"},
            {"focus off the road", R"({"at":0,"do":"focus","focus":false})",
             "step 1 (focus): needs the road (\"road\": true)"},
            {"entered states off the road",
             R"({"at":0,"do":"expect","session_state":"Sunset","entered":["Sunset"]})",
             "step 1 (expect): needs the road (\"road\": true)"},
            {"a backend off the road", R"({"at":0,"do":"backend","tables":false})",
             "step 1 (backend): needs the road (\"road\": true)"},
        },
        Script);
    // On the road the same verbs get past that check and fail on their own arguments. The row for
    // the order of entered states needs three steps: both requests are made at 0, the expect at
    // 0.1 comes after they are carried out, and so the error names step 3. Its list starts with
    // Authorizing, the state the road begins in, although no step requests it.
    ExpectScriptErrors(
        {
            {"background without the flag", R"({"at":0,"do":"background"})",
             "step 1 (background): \"paused\" must be true or false"},
            {"focus with a number", R"({"at":0,"do":"focus","focus":1})",
             "step 1 (focus): \"focus\" must be true or false"},
            {"the first state is the road's", R"({"at":0,"do":"expect","session_state":"Sunset"})",
             "step 1 (expect): the session is in Authorizing, not Sunset"},
            {"entered states in another order",
             R"({"at":0,"do":"request","state":"Playing"},{"at":0,"do":"request","state":"Shopping"},)"
             R"({"at":0.1,"do":"expect","session_state":"Shopping","entered":["Authorizing","Shopping","Playing"]})",
             "step 3 (expect): the states entered were [\"Authorizing\",\"Playing\",\"Shopping\"], "
             "not [\"Authorizing\",\"Shopping\",\"Playing\"]"},
            {"await an unknown state", R"({"at":0,"do":"await_state","state":"Loading"})",
             "step 1 (await_state): no state is named Loading"},
            {"await a state the road never reaches",
             R"({"at":0,"do":"await_state","state":"Playing","within":0.5})",
             "step 1 (await_state): the session did not reach Playing within 0.500000 s"},
            {"a backend of a number", R"({"at":0,"do":"backend","tables":3})",
             "step 1 (backend): \"tables\" must be false or an object of tables"},
            {"entered states not a list",
             R"({"at":0,"do":"expect","session_state":"Authorizing","entered":"Authorizing"})",
             "step 1 (expect): \"entered\" must be a list of names"},
        },
        RoadScript);
}

}  // namespace
}  // namespace town::test
