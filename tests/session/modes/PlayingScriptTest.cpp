// The play modes end to end over the demo content, on the session as the host's play runs it:
// the scripts under tests/session/modes/scripts.
#include <gtest/gtest.h>

#include <string>

#include "support/ScriptSuite.h"
#include "support/TownScript.h"

namespace town::test {
namespace {

class PlayingScriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PlayingScriptTest, Runs) { EXPECT_NO_THROW(TownScript::Load(GetParam()).Run()); }

INSTANTIATE_TEST_SUITE_P(Scripts, PlayingScriptTest,
                         ::testing::ValuesIn(ScriptsIn("tests/session/modes/scripts")),
                         ScriptTestName);

}  // namespace
}  // namespace town::test
