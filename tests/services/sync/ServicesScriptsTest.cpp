// Every town script of the services tests runs as a test of its own, with the backend verbs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/MVUtils.h"
#include "services/sync/ScriptBackend.h"
#include "support/ScriptSuite.h"
#include "support/TownScript.h"

namespace town::test {
namespace {

class ServicesScriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ServicesScriptTest, Runs) {
    ScriptBackend::RegisterVerbs();
    TownScript script = TownScript::Load(GetParam());
    // Made after the script and dropped before its town, which the script makes as it runs. A
    // script on the start-up road signs in with the road's own backend instead.
    std::optional<ScriptBackend> backend;
    if (!MVUtils::LoadBool(script.Script(), "road", false)) backend.emplace();
    EXPECT_NO_THROW(script.Run());
}

INSTANTIATE_TEST_SUITE_P(Scripts, ServicesScriptTest,
                         ::testing::ValuesIn(ScriptsIn("tests/services/scripts")), ScriptTestName);

}  // namespace
}  // namespace town::test
