// A weighted choice over values: each value filed under a text key with a probability table over
// the keys.
#pragma once

#include <tsl/ordered_map.h>

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "content/ProbabilityTable.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "platform/services/Random.h"
#include "services/sync/KXSettings.h"

namespace town {

// T is a 32-bit integer (key = its decimal text) or a shared object (key = the object's address
// in decimal; the dictionary holds the object, so live keys stay distinct).
template <class T>
class CdfDictionary {
  public:
    using ParseT = std::function<T(const Value&)>;
    using Ptr = std::shared_ptr<CdfDictionary>;

    CdfDictionary() : randomIndexer(std::make_shared<ProbabilityTable>()) {}

    // Each element must be an object {"p": probability, "value": ...}; probabilities stand as
    // written. A non-object element is an InvalidCastException; a missing key fails the
    // assertion while data checks are on, else as a missing key.
    static Ptr FromList(const ListPtr& data, const ParseT& parser) {
        if (!data)
            throw NullReferenceException("Object reference not set to an instance of an object.");
        auto out = std::make_shared<CdfDictionary>();
        for (const Value& element : *data) {
            if (!element.IsDictionary())
                throw InvalidCastException(std::string("Unable to cast object of type '") +
                                           element.KindName() + "' to type 'Dictionary'.");
            DictPtr entry = element.AsDictionary();
            if (KXSettings::AssertDataValidity) {
                MVUtils::AssertKeyExists(entry, "p");
                MVUtils::AssertKeyExists(entry, "value");
            }
            const double probability = MVUtils::LoadDouble(entry, "p");
            out->Add(parser(entry->Get("value")), probability);
        }
        return out;
    }

    size_t Count() const { return values.size(); }
    std::vector<T> ValuesClone() const {
        std::vector<T> out;
        out.reserve(values.size());
        for (const auto& [key, value] : values) out.push_back(value);
        return out;
    }

    // A value already present adds to its probability.
    void Add(T val, double probability) {
        std::string key = KeyOf(val);
        values[key] = std::move(val);
        randomIndexer->Add(key, probability);
    }

    // Copies the values and the table, so the clone changes apart from the source.
    Ptr Clone() const {
        auto out = std::make_shared<CdfDictionary>();
        out->values = values;
        out->randomIndexer = std::make_shared<ProbabilityTable>(*randomIndexer);
        return out;
    }

    Ptr Where(const std::function<bool(const T&)>& predicate, bool normalize) const {
        auto out = std::make_shared<CdfDictionary>();
        std::unordered_set<std::string> kept;
        for (const auto& [key, value] : values) {
            if (!predicate(value)) continue;
            out->values[key] = value;
            kept.insert(key);
        }
        out->randomIndexer = randomIndexer->Where(
            [&kept](const std::string& name) { return kept.count(name) > 0; }, normalize);
        return out;
    }

    // This dictionary's entries then that's, probabilities kept as they are.
    Ptr Join(const CdfDictionary& that) const {
        auto out = std::make_shared<CdfDictionary>();
        for (const CdfDictionary* source : {this, &that}) {
            for (const auto& [name, entry] : *source->randomIndexer)
                out->Add(source->values.at(name), entry.Range());
        }
        return out;
    }

    void Normalize() { randomIndexer->Normalize(); }

    // The value the table's draw picks, or the type's default (0, or null) when it picks none.
    T Spin() { return Spin(T{}); }
    T Spin(T defaultValue) {
        std::optional<std::string> key = randomIndexer->GetResult();
        if (!key) return defaultValue;
        auto it = values.find(*key);
        return it == values.end() ? defaultValue : it->second;
    }

    // Spin of the table narrowed by each predicate in turn (Where with renormalisation; an
    // empty predicate is no narrowing), without building the narrowed tables: the same ranges,
    // the same single draw.
    using Predicate = std::function<bool(const T&)>;
    T SpinWhere(T defaultValue, std::initializer_list<Predicate> predicates) const {
        // A table of a wish table's size is narrowed on the stack: a draw allocates nothing.
        constexpr size_t kInPlace = 64;
        std::array<Range, kInPlace> inPlace;
        std::vector<Range> spilled;
        std::span<Range> ranges(inPlace);
        if (values.size() > kInPlace) {
            spilled.resize(values.size());
            ranges = spilled;
        }
        size_t count = 0;
        if (values.size() == randomIndexer->Size()) {
            // Add, Where and Clone keep both maps in one order, entry i of the table naming
            // value i, so no name needs comparing.
            auto value = values.begin();
            for (const auto& [name, entry] : *randomIndexer)
                ranges[count++] = {&(value++)->second, entry.rangeStart, entry.rangeEnd};
        } else {
            for (const auto& [name, entry] : *randomIndexer)
                if (auto it = values.find(name); it != values.end())
                    ranges[count++] = {&it->second, entry.rangeStart, entry.rangeEnd};
        }
        for (const Predicate& predicate : predicates)
            if (predicate) count = Narrow(ranges.first(count), predicate);
        const double r = static_cast<double>(platform::Random::Shared().NextFloat());
        for (const Range& range : ranges.first(count))
            if (range.start <= r && r < range.end) return *range.value;
        return defaultValue;
    }

    void Validate(bool /*ensureFullRange*/, const std::string& /*message*/) const {}

    const ProbabilityTable& Table() const { return *randomIndexer; }

    std::string ToString() const {
        std::string out =
            "CDF:[totalRange=" + TextFormat::DoubleToString(randomIndexer->TotalRange()) + "\n";
        for (const auto& [key, value] : values) {
            out += " { p: " + TextFormat::DoubleToString(randomIndexer->ProbabilityOfEvent(key)) +
                   ", v: " + TextOf(value) + " }\n";
        }
        return out + " ]";
    }

    static std::string KeyOf(const T& val) {
        if constexpr (std::integral<T>) {
            return std::to_string(val);
        } else {
            return std::to_string(reinterpret_cast<uintptr_t>(val.get()));
        }
    }

  private:
    struct Range {
        const T* value;
        double start;
        double end;
    };
    // Keeps the ranges whose value passes, renormalised and laid end to end as Where and Add
    // lay them, at the front; gives how many are kept.
    static size_t Narrow(std::span<Range> ranges, const Predicate& predicate) {
        // Each value is asked once: the passing ones move to the front, in order.
        double sum = 0.0;
        size_t kept = 0;
        for (const Range& range : ranges) {
            if (!predicate(*range.value)) continue;
            sum += range.end - range.start;
            ranges[kept++] = range;
        }
        double total = 0.0;
        for (Range& range : ranges.first(kept)) {
            const double p = sum == 0.0 ? 0.0 : (range.end - range.start) / sum;
            range = {range.value, total, total + p};
            total += p;
        }
        return kept;
    }

    static std::string TextOf(const T& val) {
        if constexpr (std::integral<T>) {
            return std::to_string(val);
        } else if constexpr (requires { val->ToString(); }) {
            return val ? val->ToString() : std::string("null");
        } else {
            return val ? KeyOf(val) : std::string("null");
        }
    }

    tsl::ordered_map<std::string, T> values;
    std::shared_ptr<ProbabilityTable> randomIndexer;
};

}  // namespace town
