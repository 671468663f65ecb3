// The saved form of a condition state: the met condition ids, one entry per counted occurrence.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/List.h"

namespace town {

class ConditionalProgress {
  public:
    using IdList = std::vector<uint32_t>;
    // How often each id occurs, at most the largest 32-bit count.
    using IdCounts = std::unordered_map<uint32_t, uint32_t>;

    ConditionalProgress() : ConditionalProgress(nullptr) {}
    // Keeps the given list (shared, not copied); null is an empty list. The list is not to
    // change once states were hydrated from it.
    explicit ConditionalProgress(std::shared_ptr<IdList> ids)
        : metIds(ids ? std::move(ids) : std::make_shared<IdList>()),
          counts(std::make_shared<CountCache>()) {}

    const IdList& MetIds() const { return *metIds; }
    // The occurrences per id, counted once for every state hydrated from this progress (the
    // chunks of a quest share one list).
    const IdCounts& Counts() const;
    // "[ConditionalProgress (metIds=5, 5, 7, )]".
    std::string ToString() const;

  private:
    struct CountCache {
        bool counted = false;
        IdCounts counts;
    };

    std::shared_ptr<IdList> metIds;
    std::shared_ptr<CountCache> counts;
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
