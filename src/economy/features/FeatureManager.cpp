/*
 * Two tables keyed by feature name drive this code: the locks, filled from the feature files at
 * construction, and the set of names unlocked so far. A check reads both, an unlock writes only to
 * the set, and running a lock's action is a separate call that changes neither. The two debug
 * calls differ in target: one fills the set in memory, the other writes names into a game-state
 * dictionary and leaves the set alone.
 */
#include "economy/features/FeatureManager.h"

#include <optional>
#include <utility>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "services/store/Config.h"
#include "services/sync/DebugOperation.h"

namespace town {

namespace {

constexpr const char* kUnlockType = "unlock";

// The file's JSON object, or null when it cannot be read or holds something else.
DictPtr ReadFeatureFile(const std::string& path) {
    Value parsed;
    try {
        // Text that does not parse and a file that cannot be read both end as null, so the caller
        // has one failure to log.
        if (!Json::TryParse(MVUtils::ReadAllText(path), parsed)) return nullptr;
    } catch (const IOException&) {
        return nullptr;
    }
    return parsed.IsDictionary() ? parsed.AsDictionary() : nullptr;
}

}  // namespace

FeatureManager::FeatureManager() { LoadFeatures(); }

void FeatureManager::LoadFeatures() {
    if (!Config::FEATURE_DATA_PATH) return;
    for (const std::string& path : *Config::FEATURE_DATA_PATH) {
        DictPtr data = ReadFeatureFile(path);
        if (!data) {
            MVUtils::ErrorLog("Failed to read feature file: " + path);
            continue;
        }
        const Value* type = data->Find("type");
        if (!type || !type->IsString() || type->AsString() != kUnlockType) continue;
        FeatureLockPtr lock;
        // A lock that cannot be built costs only its own file; the loop goes on with the remaining
        // paths.
        try {
            lock = std::make_shared<FeatureLock>(data);
        } catch (const Exception& ex) {
            MVUtils::ErrorLog("Failed to read feature file: " + path + ": " + ex.Message());
            continue;
        }
        // The test must come before the insert, which would make it true every time. A replacing
        // lock takes the earlier one's place in the order: files for a, b and a again leave the
        // order a, b.
        if (featureLocks.contains(lock->Feature()))
            MVUtils::WarningLog("Duplicate feature lock: " + lock->Feature());
        featureLocks.insert_or_assign(lock->Feature(), lock);
    }
}

bool FeatureManager::CheckFeature(std::string_view feature) const {
    const std::string name(feature);
    return !featureLocks.contains(name) || unlockedFeatures.contains(name);
}

void FeatureManager::UnlockFeature(std::string_view feature) {
    const std::string name(feature);
    // The guard keeps the unlocked set within the names that have locks, so ActiveFeatures lists
    // no unknown name.
    if (featureLocks.contains(name)) unlockedFeatures.insert(name);
}

void FeatureManager::ActivateFeatureActions(Game& game, std::string_view feature) const {
    auto found = featureLocks.find(std::string(feature));
    if (found != featureLocks.end()) found->second->Activate(game);
}

void FeatureManager::UnlockAllFeatures() {
    if (DebugOperation::RefusedInProduction()) return;
    for (const auto& [name, lock] : featureLocks) unlockedFeatures.insert(name);
}

void FeatureManager::UnlockAllFeaturesToGamestate(const DictPtr& gameState) const {
    if (DebugOperation::RefusedInProduction()) return;
    DictPtr farm = MVUtils::TryLoadDict(gameState, "farm");
    if (!farm) {
        farm = std::make_shared<Dictionary>();
        gameState->Set("farm", Value(farm));
    }
    // The stored list itself, whatever its element kind, so that nothing saved is lost.
    ListPtr features;
    if (const Value* stored = farm->Find("features")) {
        if (!stored->IsList()) throw InvalidCastException("\"features\" of \"farm\" is no list");
        features = stored->AsList();
    } else {
        features = List::Create();
        farm->Set("features", Value(features));
    }
    for (const auto& [name, lock] : featureLocks) {
        // Names already stored are passed over, so a second call adds nothing, and stored names
        // without a lock stay in the list.
        if (!features->Contains(Value(name))) features->Add(Value(name));
    }
}

}  // namespace town
