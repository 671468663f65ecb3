// One step of the saved-game format: a rewrite of the game state and of recorded actions.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"

namespace town {

class StaticContentLoader;

// A step rewrites the game-state dictionary in place (MigrateGamestate) and may rewrite
// recorded actions by their "type". The content loader is handed along for steps that need
// definitions; the two steps so far use neither.
class Migration {
  public:
    // Rewrites one recorded action in place; the flag it returns is not consulted.
    using ActionMigrationDelegate =
        std::function<bool(const DictPtr& action, const StaticContentLoader* contentLoader)>;

    virtual ~Migration() = default;

    // True when the rewrite completed; a step that stops early leaves what it did so far.
    virtual bool MigrateGamestate(const DictPtr& gamestate,
                                  const StaticContentLoader* contentLoader) = 0;

    void RegisterActionMigrationDelegate(const std::string& actionType,
                                         ActionMigrationDelegate migrationDelegate);
    // Runs the delegate registered for each action's "type", in list order. An action without
    // "type" is logged; the KeyNotFoundException it gives is raised once the whole list has
    // been walked.
    void MigrateActions(const std::vector<DictPtr>& actionList,
                        const StaticContentLoader* contentLoader);

  protected:
    // The farm dictionary of the game state, or null after logging why there is none.
    static DictPtr FarmOf(const DictPtr& gamestate);
    // The farm's list under key, or null after logging "Farm is missing <what>" or
    // "<What> is not a list".
    static ListPtr FarmList(const DictPtr& farm, const std::string& key, const std::string& what);

  private:
    std::map<std::string, ActionMigrationDelegate> actionToMigrationDelegate;
};

}  // namespace town
