// The GUI's resolution factor and the resizing of its open views, which the quality settings
// ask for as they apply a file: the GUI toolkit answers.
#pragma once

namespace town {

// Service: registry (ServiceRegistry<GuiScaleService>), the quality settings are process-wide
// and hold no game. Without the service the factor reads -1 (none) and nothing is reset or
// resized.
class GuiScaleService {
  public:
    virtual ~GuiScaleService() = default;

    // The factor now; -1 while none is computed.
    virtual float ResolutionFactor() = 0;
    // Drops the factor, so the next read computes it anew.
    virtual void ResetResolutionFactor() = 0;
    virtual void ResizeOpenViews() = 0;
};

}  // namespace town
