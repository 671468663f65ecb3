// A result generator that always yields the same value.
#pragma once

#include <string>

#include "foundation/ResultGenerator.h"

namespace town {

// The result, the expected value and the lowest value are all the one stored text, so no call
// returns nullopt or changes state. val is public: assigning it changes the later answers.
class ConstantGenerator : public ResultGenerator {
  public:
    explicit ConstantGenerator(std::string val) : val(std::move(val)) {}

    std::optional<std::string> GetResult() override { return val; }
    std::optional<std::string> GetExpectedValue() override { return val; }
    std::optional<std::string> GetLowestValue() override { return val; }
    std::string ToString() const override { return "[ConstantGenerator " + val + "]"; }

    std::string val;
};

}  // namespace town
