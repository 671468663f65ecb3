// The result of a condition state: never evaluated, met, failed or not yet decided.
#pragma once

#include <cstdint>

namespace town {

// PASS and FAIL are final.
enum class ConditionResult : int32_t { UNINITIALIZED = 0, PASS = 1, FAIL = 2, UNDECIDED = 3 };

// "UNINITIALIZED", "PASS", "FAIL" or "UNDECIDED"; the number for any other value.
const char* ConditionResultName(ConditionResult result);

}  // namespace town
