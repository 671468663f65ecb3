// The residents' wish tables: the resident states ask, the economy's wish-table manager answers.
#pragma once

#include <cstdint>
#include <memory>

namespace town {

template <class T>
class CdfDictionary;

// Service: a world's Simulation::services->wishTables. Without the service (a bare world) a
// resident has no wish table.
class WishTableService {
  public:
    using WishTablePtr = std::shared_ptr<CdfDictionary<int32_t>>;

    virtual ~WishTableService() = default;

    // The wish table of the did; null when none.
    virtual WishTablePtr GetWishTable(int32_t did) const = 0;
};

}  // namespace town
