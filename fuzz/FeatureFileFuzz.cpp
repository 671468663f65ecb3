// A feature file: it declares a lock or it does not (a file that does not read is logged and
// skipped); a declared lock keeps its feature locked until it is unlocked, and the game state
// gains each lock's name once when every feature is unlocked into it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "economy/features/FeatureManager.h"
#include "services/store/Config.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::fuzz::Check;
    static const std::string file = town::fuzz::Setup() + "/data/feature.json";
    town::fuzz::WriteScratch("data/feature.json", std::span(data, size));
    town::Config::FEATURE_DATA_PATH = std::vector<std::string>{file, file};
    town::FeatureManager features;
    Check(features.FeatureLocks().size() <= 1, "one file declared more than one lock");
    for (const auto& [name, lock] : features.FeatureLocks()) {
        Check(!features.CheckFeature(name), "a declared lock does not lock its feature");
        features.UnlockFeature(name);
        Check(features.CheckFeature(name), "an unlocked feature is still locked");
    }
    const size_t unlocked = town::fuzz::FarmListAfterUnlockingTwice(
        [&features](const town::DictPtr& state) { features.UnlockAllFeaturesToGamestate(state); },
        "features");
    Check(unlocked == features.FeatureLocks().size(),
          "the game state does not hold each lock's name once");
    return 0;
}
