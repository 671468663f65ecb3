// Builds the trigger raised when something becomes available (a recipe, say).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "world/simulation/Trigger.h"

namespace town {

class UnlockableTrigger {
  public:
    static constexpr const char* TYPE = "unlockable";
    static constexpr const char* UNLOCKABLE_TYPE = "unlockable_type";
    static constexpr const char* UNLOCKABLE_ID = "unlockable_id";

    // Type "unlockable" with data "unlockable_type" (the kind word, "recipe" for example) and
    // "unlockable_id" (the definition id); time stamp 0, no target and no drop id.
    static std::shared_ptr<Trigger> CreateTrigger(const std::string& unlockableType,
                                                  int32_t unlockableDid) {
        auto data = Dictionary::Create();
        data->Set(UNLOCKABLE_TYPE, unlockableType);
        data->Set(UNLOCKABLE_ID, unlockableDid);
        return std::make_shared<Trigger>(TYPE, data);
    }
};

}  // namespace town
