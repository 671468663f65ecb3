// The wish table service answered by a game's wish-table manager.
#pragma once

#include <cstdint>

#include "economy/wishes/WishTableService.h"

namespace town {

class Game;

class GameWishTables : public WishTableService {
  public:
    explicit GameWishTables(Game& game) : game_(game) {}

    WishTablePtr GetWishTable(int32_t did) const override;

  private:
    Game& game_;
};

}  // namespace town
