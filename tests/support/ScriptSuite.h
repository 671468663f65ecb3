// The town scripts of one test folder as the parameters of a test suite, a test per script.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/services/FileSystem.h"

namespace town::test {

// The scripts under folder (relative to the source tree), named relative to the source tree.
inline std::vector<std::string> ScriptsIn(const std::string& folder) {
    std::vector<std::string> scripts;
    const std::string root = std::string(TOWN_SOURCE_DIR) + "/";
    for (const std::string& path : platform::FileSystem::ListFiles(root + folder, "*.json"))
        scripts.push_back(path.substr(root.size()));
    return scripts;
}

// The test's name: the script's file name without extension, other characters made "_".
inline std::string ScriptTestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(info.param.rfind('/') + 1);
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace town::test
