/*
 * Forwards wish-table lookups to the game's manager and answers null while the game has no
 * manager.
 */
#include "economy/wishes/GameWishTables.h"

#include "economy/wishes/WishTableManager.h"
#include "gamestate/Game.h"

namespace town {

WishTableService::WishTablePtr GameWishTables::GetWishTable(int32_t did) const {
    return game_.wishTableManager ? game_.wishTableManager->GetWishTable(did) : nullptr;
}

}  // namespace town
