// The guidance scripts: each plays a town on the start-up road through a tutorial.
#include <gtest/gtest.h>

#include <string>

#include "support/ScriptSuite.h"
#include "support/TownScript.h"

namespace town::test {
namespace {

class GuidanceScriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GuidanceScriptTest, Runs) { EXPECT_NO_THROW(TownScript::Load(GetParam()).Run()); }

INSTANTIATE_TEST_SUITE_P(Scripts, GuidanceScriptTest,
                         ::testing::ValuesIn(ScriptsIn("tests/guidance/scripts")), ScriptTestName);

}  // namespace
}  // namespace town::test
