// Answers whether guided play holds every GUI element back, from the GUI whitelist.
#pragma once

#include "guidance/GuiRestrictionService.h"

namespace town {

class GuiRestrictions : public GuiRestrictionService {
  public:
    bool AllGuiRestricted() override;
};

}  // namespace town
