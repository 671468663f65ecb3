// The amount label service answered by the play mode's disappearing resource amounts.
#pragma once

#include <cstdint>

#include "session/modes/AmountLabelService.h"

namespace town {

class PlayingAmountLabels : public AmountLabelService {
  public:
    void ShowAmount(int32_t amount, platform::Vector2 point) override;
};

}  // namespace town
