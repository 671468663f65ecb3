/*
 * Walks the farm's building list and renames one key in place, passing over entries that are not
 * dictionaries.
 */
#include "services/sync/CirrantSaveMigration.h"

#include <utility>

#include "foundation/List.h"

namespace town {

bool CirrantSaveMigration::MigrateGamestate(const DictPtr& gamestate,
                                            const StaticContentLoader* /*contentLoader*/) {
    DictPtr farm = FarmOf(gamestate);
    if (!farm) return false;
    ListPtr buildings = FarmList(farm, "buildings", "Buildings");
    if (!buildings) return false;
    for (const Value& item : buildings->Items()) {
        if (!item.IsDictionary()) continue;
        DictPtr building = item.AsDictionary();
        const Value* rewards = building->Find("craft.rewards");
        if (!rewards || rewards->IsNull()) continue;
        // Copied before Remove, since the pointer from Find refers to the entry that is about to
        // go.
        Value moved = *rewards;
        building->Remove("craft.rewards");
        building->Set("craft_rewards", std::move(moved));
    }
    // Also true when no building held the old key.
    return true;
}

}  // namespace town
