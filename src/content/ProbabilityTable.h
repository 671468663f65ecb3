// Weighted named outcomes laid out as consecutive ranges; one uniform draw picks an outcome.
#pragma once

#include <tsl/ordered_map.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"
#include "foundation/ResultGenerator.h"

namespace town {

class ProbabilityTable;
using ProbabilityTablePtr = std::shared_ptr<ProbabilityTable>;

class ProbabilityTable : public ResultGenerator {
  public:
    struct Entry {
        double rangeStart = 0.0;
        double rangeEnd = 0.0;
        std::string eventName;

        // The event's probability.
        double Range() const { return rangeEnd - rangeStart; }
        std::string ToString() const;
    };
    using Entries = tsl::ordered_map<std::string, Entry>;

    ProbabilityTable() = default;
    // Adds each name -> probability pair in order (numbers or numeric text).
    explicit ProbabilityTable(const DictPtr& json);

    double TotalRange() const { return totalRange; }
    // A new name gets [total, total + p) at the end; a known name keeps its place, grows by p
    // and the entries after it move up by p.
    void Add(const std::string& eventName, double probability);
    // Scales the ranges to a total of 1, keeping order and proportions. A total of 0 leaves
    // every range [0, 0) and the total 0.
    void Normalize();

    // One draw in [0, 1) from the game's shared random source; the event whose range holds it,
    // or null past the total.
    std::optional<std::string> GetResult() override;
    // Sum of (name as a double) x range, as double text; not divided by the total.
    std::optional<std::string> GetExpectedValue() override;
    // The lowest name under the shared lowest-value rule, as double text; "0" when empty.
    std::optional<std::string> GetLowestValue() override;

    Entries::const_iterator begin() const { return entries.begin(); }
    Entries::const_iterator end() const { return entries.end(); }
    size_t Size() const { return entries.size(); }
    const Entries& GetEnumerator() const { return entries; }

    // A new table of the passing entries in order, each with its range, or scaled by the sum of
    // the passing ranges when normalize is true (a zero sum gives empty ranges).
    ProbabilityTablePtr Where(const std::function<bool(const std::string&)>& predicate,
                              bool normalize) const;
    // 0 for a name that is not in the table.
    double ProbabilityOfEvent(const std::string& eventName) const;
    void AssertLte1() const {}
    std::string ToString() const override;

  private:
    Entries entries;
    double totalRange = 0.0;
};

}  // namespace town
