// Format 2: the saved building key "craft.rewards" becomes "craft_rewards".
#pragma once

#include "services/sync/Migration.h"

namespace town {

class CirrantSaveMigration : public Migration {
  public:
    // Renames the key in every building entry that holds it with a non-null value; a null
    // value stays under the old key. False, after its error line, without farm "buildings".
    bool MigrateGamestate(const DictPtr& gamestate,
                          const StaticContentLoader* contentLoader) override;
};

}  // namespace town
