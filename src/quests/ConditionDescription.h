// What the quest screens show of one condition state.
#pragma once

#include <cstdint>
#include <string>

namespace town {

struct ConditionDescription {
    uint32_t Id = 0;
    uint32_t OccuranceCount = 0;
    uint32_t OccurancesRequired = 0;
    bool IsPassed = false;
    std::string Description;
};

}  // namespace town
