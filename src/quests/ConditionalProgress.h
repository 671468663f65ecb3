// The saved form of a condition state: the met condition ids, one entry per counted occurrence.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/List.h"

namespace town {

class ConditionalProgress {
  public:
    using IdList = std::vector<uint32_t>;

    ConditionalProgress() : metIds(std::make_shared<IdList>()) {}
    // Keeps the given list (shared, not copied); null is an empty list.
    explicit ConditionalProgress(std::shared_ptr<IdList> ids)
        : metIds(ids ? std::move(ids) : std::make_shared<IdList>()) {}

    const IdList& MetIds() const { return *metIds; }
    const std::shared_ptr<IdList>& SharedMetIds() const { return metIds; }
    // "[ConditionalProgress (metIds=5, 5, 7, )]".
    std::string ToString() const;

  private:
    std::shared_ptr<IdList> metIds;
};

class ConditionalProgressSerializer {
  public:
    // A JSON array of the ids as numbers, in order: [5, 5, 5, 7].
    static ListPtr SerializeProgress(const ConditionalProgress& progress);
    // Each element converted to unsigned 32-bit. Null is empty progress; an element that does
    // not convert is an InvalidCastException, FormatException or OverflowException.
    static ConditionalProgress DeserializeProgress(const ListPtr& loadedData);
};

}  // namespace town
