// Every town script of the screen tests runs as a test of its own: the own town entered as the
// host's play option enters it, with its HUD and music.
#include <gtest/gtest.h>

#include <string>

#include "support/ScriptSuite.h"
#include "support/TownScript.h"

namespace town::test {
namespace {

class ScreenScriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreenScriptTest, Runs) { EXPECT_NO_THROW(TownScript::Load(GetParam()).Run()); }

INSTANTIATE_TEST_SUITE_P(Scripts, ScreenScriptTest,
                         ::testing::ValuesIn(ScriptsIn("tests/gui/screens/scripts")),
                         ScriptTestName);

}  // namespace
}  // namespace town::test
