// Catalog: the state of an offer sheet being walked and of a build spread over calls.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "content/Catalog.h"
#include "content/NumberedRowWalk.h"
#include "foundation/List.h"

namespace town {

struct Catalog::OfferSheet {
    // The most columns an offer sheet reads.
    static constexpr size_t kMaxColumns = 24;
    static constexpr const char* kItemSheet = "ItemIdentities";
    static constexpr const char* kRealMoneySheet = "IAPIdentities";

    OfferSheet(const DatabaseManager& database, const char* name, bool realMoney)
        : name(name), realMoney(realMoney), walk(database, name) {}

    const char* name;
    bool realMoney;
    NumberedRowWalk walk;
    NumberedRowWalk::Step step;
    int32_t sheet = -1;
    std::array<int32_t, kMaxColumns> column{};
    ListPtr offers;
    ListPtr market;
    size_t marketCount = 0;
    bool ended = false;
};

struct Catalog::Build {
    enum class Phase { Categories, Items, RealMoney, Index };

    size_t rowsPerStep;
    Phase phase = Phase::Categories;
    DictPtr pData;
    std::optional<OfferSheet> sheet;
    // The next offer of the catalog dictionary to index.
    size_t indexed = 0;
};

}  // namespace town
