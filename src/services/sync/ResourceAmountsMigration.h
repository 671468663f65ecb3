// Format 1: each saved resource's one "amount" becomes the earned, spent and purchased counters.
#pragma once

#include "services/sync/Migration.h"

namespace town {

class ResourceAmountsMigration : public Migration {
  public:
    // An entry already holding the three counters (and no "amount") is skipped. The first
    // entry that cannot be rewritten stops the step with its error line and false; the
    // entries before it stay rewritten.
    bool MigrateGamestate(const DictPtr& gamestate,
                          const StaticContentLoader* contentLoader) override;
};

}  // namespace town
