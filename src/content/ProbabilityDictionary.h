// Did -> amount generator maps from their JSON form, and rolling or averaging them.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>

#include "content/AmountDictionary.h"
#include "foundation/Dictionary.h"
#include "foundation/ResultGenerator.h"

namespace town {

using GeneratorMap = tsl::ordered_map<int32_t, std::shared_ptr<ResultGenerator>>;
using GeneratorMapPtr = std::shared_ptr<GeneratorMap>;
using ExpectedValueMap = tsl::ordered_map<int32_t, float>;
using ExpectedValueMapPtr = std::shared_ptr<ExpectedValueMap>;

class ProbabilityDictionary {
  public:
    // Per key in order: an object becomes a ProbabilityTable, a list a UniformGenerator and any
    // other value a ConstantGenerator of its text. A key that is not a decimal integer or a null
    // value fails the whole read.
    static GeneratorMapPtr FromJSONDict(const DictPtr& generators);
    // One draw per did in order; a null result leaves the did out; a result that is not an
    // integer text is a FormatException. Null for null.
    static AmountMapPtr GenerateAmounts(const GeneratorMapPtr& generators);
    // Each expected value read as a float; a null answer leaves the did out. Null for null.
    static ExpectedValueMapPtr CalculateExpectedValues(const GeneratorMapPtr& generators);
};

}  // namespace town
