// Test entry point: turns a "--gtest_filter=@label" into that subsystem's tests, so one test
// executable per top-level folder can carry one CTest label per subsystem folder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/resources/DecodeWorker.h"
#include "session/LayerHooks.h"
#include "session/SessionStartup.h"

// The top-level test folders labelled by their subfolders, comma-separated; the build passes
// the list that also names the CTest labels.
#ifndef TOWN_NESTED_SUBSYSTEMS
#error "TOWN_NESTED_SUBSYSTEMS must come from the build"
#endif

namespace {

bool IsNested(const std::string& top) {
    const std::string list = std::string(",") + TOWN_NESTED_SUBSYSTEMS + ",";
    return list.find("," + top + ",") != std::string::npos;
}

// The subsystem label of a test source: tests/world/grid/X.cpp is "grid", tests/content/X.cpp
// is "content".
std::string LabelOf(const std::string& file) {
    size_t at = file.rfind("/tests/");
    std::string rel = at == std::string::npos ? file : file.substr(at + 7);
    size_t slash = rel.find('/');
    if (slash == std::string::npos) return "";
    std::string top = rel.substr(0, slash);
    if (IsNested(top)) {
        size_t next = rel.find('/', slash + 1);
        if (next != std::string::npos) return rel.substr(slash + 1, next - slash - 1);
    }
    return top;
}

}  // namespace

int main(int argc, char** argv) {
    std::string label;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const char* prefix = "--gtest_filter=@";
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0) {
            label = argv[i] + std::strlen(prefix);
        } else {
            args.push_back(argv[i]);
        }
    }
    // argv ends with a null entry: the flag parser shifts it down when it consumes a flag.
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    testing::InitGoogleTest(&count, args.data());
    // Tests run on fake time: an image decodes within the frame that asks for it.
    town::platform::DecodeWorker::SetCurrent(town::platform::DecodeWorker::Immediate());
    if (!label.empty()) {
        std::string filter;
        auto* unit = testing::UnitTest::GetInstance();
        for (int s = 0; s < unit->total_test_suite_count(); ++s) {
            const auto* suite = unit->GetTestSuite(s);
            for (int t = 0; t < suite->total_test_count(); ++t) {
                const auto* info = suite->GetTestInfo(t);
                if (LabelOf(info->file()) != label) continue;
                if (!filter.empty()) filter += ':';
                filter += std::string(info->test_suite_name()) + "." + info->name();
            }
        }
        // A label with no tests must match nothing.
        GTEST_FLAG_SET(filter, filter.empty() ? std::string("-*") : filter);
    }
    // The game's registries and hooks, as the host installs them at start-up.
    town::InstallLayerHooks();
    // Each fixture prepares the process itself; a new session leaves it as it is.
    town::SessionStartup::SetCurrent(town::SessionStartup::Prepared());
    return RUN_ALL_TESTS();
}
