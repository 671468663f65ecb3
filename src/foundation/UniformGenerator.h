// A result generator that draws one of several equally likely options.
#pragma once

#include <string>
#include <vector>

#include "foundation/List.h"
#include "foundation/ResultGenerator.h"

namespace town {

class UniformGenerator : public ResultGenerator {
  public:
    // options = the text form of each element in order (a number as its decimal text). A null
    // list gives no options.
    explicit UniformGenerator(const ListPtr& values);
    explicit UniformGenerator(std::vector<std::string> options) : options(std::move(options)) {}

    // Drawn from the game's shared random source; null without options.
    std::optional<std::string> GetResult() override;
    // The mean of the options read as 32-bit integers, as float text; null without options.
    std::optional<std::string> GetExpectedValue() override;
    // The lowest option (0 when it is 0 or less) as float text; "0" without options.
    std::optional<std::string> GetLowestValue() override;
    std::string ToString() const override;

    std::vector<std::string> options;
};

}  // namespace town
