/*
 * Turns a JSON object of dids into result generators, then asks each generator for a draw or an
 * average. Generators answer in text, so the two calculating methods parse that text themselves,
 * to integers for amounts and to floats for averages. Each call builds a new map and leaves the
 * generator map's entries in place.
 */
#include "content/ProbabilityDictionary.h"

#include "content/ProbabilityTable.h"
#include "foundation/ConstantGenerator.h"
#include "foundation/Exception.h"
#include "foundation/NumberText.h"
#include "foundation/UniformGenerator.h"

namespace town {

GeneratorMapPtr ProbabilityDictionary::FromJSONDict(const DictPtr& generators) {
    if (!generators)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    auto map = std::make_shared<GeneratorMap>();
    map->reserve(generators->Count());
    for (const auto& [key, value] : *generators) {
        const int32_t did = NumberText::ParseInt32(key);
        std::shared_ptr<ResultGenerator> generator;
        if (value.IsNull()) {
            throw NullReferenceException("Generator value of " + key + " is null");
        } else if (value.IsDictionary()) {
            generator = std::make_shared<ProbabilityTable>(value.AsDictionary());
        } else if (value.IsList()) {
            generator = std::make_shared<UniformGenerator>(value.AsList());
        } else {
            // The text is not checked here: a constant of 2.5 is accepted, and fails only when
            // GenerateAmounts parses it as an integer.
            generator = std::make_shared<ConstantGenerator>(NumberText::OfJsonValue(value));
        }
        (*map)[did] = std::move(generator);
    }
    return map;
}

AmountMapPtr ProbabilityDictionary::GenerateAmounts(const GeneratorMapPtr& generators) {
    if (!generators) return nullptr;
    auto amounts = std::make_shared<AmountMap>();
    for (const auto& [did, generator] : *generators) {
        std::optional<std::string> result = generator->GetResult();
        // No result means no entry, which differs from an entry of 0.
        if (!result) continue;
        (*amounts)[did] = NumberText::ParseInt32(*result);
    }
    return amounts;
}

ExpectedValueMapPtr ProbabilityDictionary::CalculateExpectedValues(
    const GeneratorMapPtr& generators) {
    if (!generators) return nullptr;
    auto values = std::make_shared<ExpectedValueMap>();
    for (const auto& [did, generator] : *generators) {
        // Averages can be fractions even when the draws are integers: "1" and "2" at 0.5 each give
        // 1.5.
        std::optional<std::string> expected = generator->GetExpectedValue();
        if (!expected) continue;
        (*values)[did] = NumberText::ParseFloat(*expected);
    }
    return values;
}

}  // namespace town
