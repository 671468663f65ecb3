// A wish table service that answers the test's own tables first and asks the game's service for
// any other did.
#pragma once

#include <cstdint>
#include <map>

#include "economy/wishes/WishTableService.h"

namespace town::test {

class MappedWishTables : public WishTableService {
  public:
    // Both are read at each ask; fallback may be null (no other table exists).
    MappedWishTables(const std::map<int32_t, WishTablePtr>& tables,
                     const WishTableService* fallback)
        : tables_(tables), fallback_(fallback) {}

    WishTablePtr GetWishTable(int32_t did) const override {
        if (auto own = tables_.find(did); own != tables_.end()) return own->second;
        return fallback_ ? fallback_->GetWishTable(did) : nullptr;
    }

  private:
    const std::map<int32_t, WishTablePtr>& tables_;
    const WishTableService* fallback_;
};

}  // namespace town::test
