// One feature lock of a feature file: the guarded feature name and its optional unlock action.
#pragma once

#include <memory>
#include <string>

#include "foundation/Dictionary.h"

namespace town {

class Game;

class FeatureLock {
  public:
    // From one feature file's object: "feature" (required text) and the optional
    // "unlock_action" object. A missing or null "feature" is an ArgumentException.
    explicit FeatureLock(const DictPtr& data);

    const std::string& Feature() const { return feature; }
    // The "unlock_action" object, or null when the file has none.
    const DictPtr& UnlockActionData() const { return unlockActionData; }
    // Runs the unlock action now: its guidance step is requested from the game's session-action
    // manager, to start at once. A lock without an unlock action does nothing; an action of no
    // known kind of step is logged and requests nothing.
    void Activate(Game& game) const;

  private:
    std::string feature;
    DictPtr unlockActionData;
};

using FeatureLockPtr = std::shared_ptr<FeatureLock>;

}  // namespace town
