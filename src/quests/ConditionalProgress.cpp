/*
 * Converts saved progress between a JSON array of met condition ids and an id list, and tallies
 * that list per id. Loading passes each element through one strict conversion, so a single bad
 * element stops the whole load with an exception. Counts builds its tally from the list on first
 * use, and copies of a progress share both.
 */
#include "quests/ConditionalProgress.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/Exception.h"

namespace town {

namespace {

uint32_t ToUInt32(const Value& value) {
    constexpr double kMax = std::numeric_limits<uint32_t>::max();
    if (value.IsInteger()) {
        if (value.Kind() == ValueKind::UInt64) {
            if (value.AsUInt64() > kMax)
                throw OverflowException("Value was too large for a UInt32.");
            return static_cast<uint32_t>(value.AsUInt64());
        }
        const int64_t n = value.Kind() == ValueKind::Int32    ? value.AsInt32()
                          : value.Kind() == ValueKind::UInt32 ? value.AsUInt32()
                                                              : value.AsInt64();
        if (n < 0 || n > static_cast<int64_t>(kMax))
            throw OverflowException("Value was either too large or too small for a UInt32.");
        return static_cast<uint32_t>(n);
    }
    if (value.IsFloatingPoint()) {
        // In the default rounding mode a tie goes to the even number, so 2.5 gives 2 and 3.5 gives
        // 4.
        const double rounded = std::nearbyint(value.NumberAsDouble());
        // Written as a negated range so that NaN, which fails both comparisons, is rejected too;
        // -0.4 has rounded to -0 and passes as 0.
        if (!(rounded >= 0 && rounded <= kMax))
            throw OverflowException("Value was either too large or too small for a UInt32.");
        return static_cast<uint32_t>(rounded);
    }
    if (value.IsString()) {
        const std::string& text = value.AsString();
        uint32_t n = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (error == std::errc::result_out_of_range)
            throw OverflowException("Value was either too large or too small for a UInt32.");
        // The whole text has to be digits: "12a" stops early, and "-1" and " 5" do not parse at
        // all for an unsigned target.
        if (error != std::errc() || end != text.data() + text.size() || text.empty())
            throw FormatException("Input string was not in a correct format: " + text);
        return n;
    }
    throw InvalidCastException(std::string("A met condition id cannot be a ") + value.KindName());
}

}  // namespace

const ConditionalProgress::IdCounts& ConditionalProgress::Counts() const {
    if (!counts->counted) {
        for (uint32_t id : *metIds) {
            uint32_t& n = counts->counts[id];
            // Stops at the largest value, since wrapping to 0 would make a met id look unmet.
            if (n < std::numeric_limits<uint32_t>::max()) ++n;
        }
        counts->counted = true;
    }
    return counts->counts;
}

std::string ConditionalProgress::ToString() const {
    std::string text = "[ConditionalProgress (metIds=";
    for (uint32_t id : *metIds) text += std::to_string(id) + ", ";
    return text + ")]";
}

ListPtr ConditionalProgressSerializer::SerializeProgress(const ConditionalProgress& progress) {
    auto list = List::Create();
    list->Reserve(progress.MetIds().size());
    // Duplicates are written out, because repetition is what carries the count.
    for (uint32_t id : progress.MetIds()) list->Add(Value(id));
    return list;
}

ConditionalProgress ConditionalProgressSerializer::DeserializeProgress(const ListPtr& loadedData) {
    auto ids = std::make_shared<ConditionalProgress::IdList>();
    if (loadedData) {
        ids->reserve(loadedData->Count());
        for (const Value& element : *loadedData) ids->push_back(ToUInt32(element));
    }
    return ConditionalProgress(std::move(ids));
}

}  // namespace town
