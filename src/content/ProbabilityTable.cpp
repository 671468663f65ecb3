/*
 * Keeps weighted events as consecutive half-open ranges in insertion order, starting at 0 and
 * ending at totalRange. Add extends that line, Normalize rescales it to end at 1, and GetResult
 * returns the event whose range holds a random number. The constructor does not normalize, so
 * weights count as given until Normalize is called. Names are plain text for drawing, but the
 * expected and lowest values parse them as numbers.
 */
#include "content/ProbabilityTable.h"

#include "foundation/MVUtils.h"
#include "foundation/NumberText.h"
#include "foundation/TextFormat.h"
#include "platform/services/Random.h"

namespace town {

std::string ProbabilityTable::Entry::ToString() const {
    return "[Entry event(" + eventName + "), range:[" + TextFormat::DoubleToString(rangeStart) +
           "," + TextFormat::DoubleToString(rangeEnd) + ") ]";
}

ProbabilityTable::ProbabilityTable(const DictPtr& json) {
    if (!json) return;
    for (const auto& [name, value] : *json) Add(name, MVUtils::LoadDouble(json, name));
}

// Adding a known name widens its range. With a at 0.25 and b at 0.5, the ranges are [0, 0.25) and
// [0.25, 0.75); adding 0.25 to a gives [0, 0.5) and [0.5, 1).
void ProbabilityTable::Add(const std::string& eventName, double probability) {
    auto it = entries.find(eventName);
    if (it == entries.end()) {
        entries.emplace(eventName, Entry{totalRange, totalRange + probability, eventName});
    } else {
        it.value().rangeEnd += probability;
        // Entries after it in order move up, so the ranges stay consecutive.
        for (auto next = std::next(it); next != entries.end(); ++next) {
            next.value().rangeStart += probability;
            next.value().rangeEnd += probability;
        }
    }
    totalRange += probability;
}

void ProbabilityTable::Normalize() {
    const double total = totalRange;
    // Dividing by a zero total would fill the ranges with NaN, so they are collapsed to empty ones
    // that no draw can hit.
    if (total == 0.0) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            it.value().rangeStart = 0.0;
            it.value().rangeEnd = 0.0;
        }
        totalRange = 0.0;
        return;
    }
    double s = 0.0;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // The width must be read before rangeStart is overwritten. Weights 1 and 3 become [0,
        // 0.25) and [0.25, 1), each start being exactly the previous end.
        const double w = it->second.Range();
        it.value().rangeStart = s;
        s = s + w / total;
        it.value().rangeEnd = s;
    }
    totalRange = 1.0;
}

std::optional<std::string> ProbabilityTable::GetResult() {
    const double r = static_cast<double>(platform::Random::Shared().NextFloat());
    for (const auto& [name, entry] : entries) {
        if (entry.rangeStart <= r && r < entry.rangeEnd) return name;
    }
    // A draw outside all ranges gives no result, as can happen when the weights total less than 1.
    return std::nullopt;
}

std::optional<std::string> ProbabilityTable::GetExpectedValue() {
    double sum = 0.0;
    // The sum is not divided by the total: "1" and "2" with weights 1 and 3 give 7, or 1.75 once
    // normalized.
    for (const auto& [name, entry] : entries) sum += NumberText::ParseDouble(name) * entry.Range();
    return TextFormat::DoubleToString(sum);
}

std::optional<std::string> ProbabilityTable::GetLowestValue() {
    if (entries.empty()) return std::string("0");
    LowestTracker<double> lowest;
    // Weights are ignored, so an event with probability 0 can still be the lowest.
    for (const auto& [name, entry] : entries) lowest.Take(NumberText::ParseDouble(name));
    return TextFormat::DoubleToString(lowest.Result());
}

// With normalize, the predicate runs twice per name and must answer the same both times. Keeping
// 0.2 and 0.3 out of a larger table gives 0.4 and 0.6.
ProbabilityTablePtr ProbabilityTable::Where(
    const std::function<bool(const std::string&)>& predicate, bool normalize) const {
    double sum = 0.0;
    if (normalize) {
        for (const auto& [name, entry] : entries)
            if (predicate(name)) sum += entry.Range();
    }
    auto out = std::make_shared<ProbabilityTable>();
    for (const auto& [name, entry] : entries) {
        if (!predicate(name)) continue;
        double p = entry.Range();
        if (normalize) p = sum == 0.0 ? 0.0 : p / sum;
        out->Add(name, p);
    }
    return out;
}

double ProbabilityTable::ProbabilityOfEvent(const std::string& eventName) const {
    auto it = entries.find(eventName);
    return it == entries.end() ? 0.0 : it->second.Range();
}

std::string ProbabilityTable::ToString() const {
    std::string out = "[ProbabilityTable (";
    for (const auto& [name, entry] : entries)
        out += "\n p:" + TextFormat::DoubleToString(entry.Range()) + ", v:" + name;
    return out + ")]";
}

}  // namespace town
