// The residents' wish tables.
#pragma once

namespace town {

// So far the empty wish tables; the sheet "WishTables" is read once wishes are built.
class WishTableManager {
  public:
    WishTableManager() = default;
};

}  // namespace town
