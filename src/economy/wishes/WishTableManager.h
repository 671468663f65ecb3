// The residents' wish tables: weighted lists of the goods a resident may wish for.
#pragma once

#include <cstdint>
#include <map>

#include "content/CdfDictionary.h"

namespace town {

class DatabaseManager;

// Made at each content load from the sheet "WishTables"; residents and costumes name their
// tables by did.
class WishTableManager {
  public:
    using WishTablePtr = CdfDictionary<int32_t>::Ptr;

    // No tables.
    WishTableManager() = default;
    // Every row of "WishTables"; nothing, quietly, when the sheet is missing or empty. A second
    // row with a loaded did is an ArgumentException.
    explicit WishTableManager(const DatabaseManager& database);

    // Null when no row has that did.
    WishTablePtr GetWishTable(int32_t did) const;

    const std::map<int32_t, WishTablePtr>& WishTables() const { return m_pWishTables; }

  private:
    void LoadFromSpreadsheet(const DatabaseManager& database);

    std::map<int32_t, WishTablePtr> m_pWishTables;
};

}  // namespace town
