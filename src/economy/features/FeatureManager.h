// The feature locks of the feature files and which of them the player has unlocked.
#pragma once

#include <tsl/ordered_map.h>

#include <set>
#include <string>
#include <string_view>

#include "economy/features/FeatureLock.h"
#include "foundation/Dictionary.h"

namespace town {

class Game;

// A feature is locked only when a feature file declares a lock for it; every other name is
// always on. Unlocking here never runs a lock's unlock action.
class FeatureManager {
  public:
    using LockMap = tsl::ordered_map<std::string, FeatureLockPtr>;

    // Empty tables, then LoadFeatures.
    FeatureManager();

    // The files of Config::FEATURE_DATA_PATH in order (none for a null list). Each object
    // whose "type" is "unlock" registers a lock under its feature name (a repeated name
    // replaces the earlier lock, with a warning); other types are skipped. A file that cannot
    // be read or holds no JSON object is logged as "Failed to read feature file: " + path and
    // skipped, as is an "unlock" entry without a feature name.
    void LoadFeatures();

    // True when the name has no lock or its lock was unlocked.
    bool CheckFeature(std::string_view feature) const;
    // Marks a locked name unlocked; nothing for a name without a lock.
    void UnlockFeature(std::string_view feature);
    // Runs the named lock's unlock action (FeatureLock::Activate); callers use it right after
    // unlocking a feature that had been locked. Nothing for a name without a lock.
    void ActivateFeatureActions(Game& game, std::string_view feature) const;
    // Every locked feature unlocked (debug menu).
    void UnlockAllFeatures();
    // Appends, in lock order, every lock's name that the game state's "farm" -> "features"
    // list lacks; makes the list (and "farm") when absent.
    void UnlockAllFeaturesToGamestate(const DictPtr& gameState) const;

    // The names of the unlocked locks.
    const std::set<std::string, std::less<>>& ActiveFeatures() const { return unlockedFeatures; }
    // The locks in file order.
    const LockMap& FeatureLocks() const { return featureLocks; }

  private:
    LockMap featureLocks;
    std::set<std::string, std::less<>> unlockedFeatures;
};

}  // namespace town
