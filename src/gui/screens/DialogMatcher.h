// Matches the trigger of a closed dialog sequence by its "sequence_id".
#pragma once

#include <cstdint>

#include "quests/Matcher.h"

namespace town {

class DialogMatcher : public Matcher {
  public:
    static constexpr const char* DIALOGSEQUENCE_ID = "sequence_id";

    // One required "sequence_id" whose target is the id in decimal.
    explicit DialogMatcher(uint32_t dialogSequenceId);
    // "Close dialog " + the id.
    std::string DescribeSubject(Game* game) const override;
};

}  // namespace town
