// Whole numbers with grouped thousands in the device culture's style ("12,345", "12.345").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace town {

class GroupedNumber {
  public:
    // The device locale's separator (DeviceFacts).
    static std::string Format(int64_t value);
    // The separator of that locale ("de_DE", "fr", "pt-BR"); "," for one not in the table.
    static std::string Format(int64_t value, std::string_view locale);
    static std::string_view Separator(std::string_view locale);
};

}  // namespace town
