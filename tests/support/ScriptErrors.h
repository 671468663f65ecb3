// Scripts that must stop at one step with one error, run as a table of cases.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "support/TownScript.h"

namespace town::test {

struct ScriptErrorCase {
    const char* name;
    std::string steps;
    std::string error;
};

// Runs script(steps) for each case and expects it to fail with exactly the case's error.
inline void ExpectScriptErrors(const std::vector<ScriptErrorCase>& cases,
                               const std::function<std::string(const std::string&)>& script) {
    for (const ScriptErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        TownScript town(Json::Parse(script(c.steps)).AsDictionary());
        try {
            town.Run();
            ADD_FAILURE() << "the script ran through";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

}  // namespace town::test
