// The building scripts: buildings bought, placed and built on a new demo town, headless.
#include <gtest/gtest.h>

#include <string>

#include "support/ScriptSuite.h"
#include "support/TownScript.h"

namespace town::test {
namespace {

class BuildingScriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BuildingScriptTest, Runs) { EXPECT_NO_THROW(TownScript::Load(GetParam()).Run()); }

INSTANTIATE_TEST_SUITE_P(Scripts, BuildingScriptTest,
                         ::testing::ValuesIn(ScriptsIn("tests/world/behaviours/scripts")),
                         ScriptTestName);

}  // namespace
}  // namespace town::test
