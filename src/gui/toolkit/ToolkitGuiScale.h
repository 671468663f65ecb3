// The GUI scale service answered by the GUI views' resolution factor.
#pragma once

#include "foundation/GuiScaleService.h"

namespace town {

class ToolkitGuiScale : public GuiScaleService {
  public:
    float ResolutionFactor() override;
    void ResetResolutionFactor() override;
    void ResizeOpenViews() override;
};

}  // namespace town
