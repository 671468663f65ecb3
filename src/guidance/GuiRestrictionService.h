// Whether guided play holds every GUI element back: the back button asks before it acts, guided
// play's interaction restrictions answer.
#pragma once

namespace town {

// Service: ServiceRegistry<GuiRestrictionService>, since the back button's handler holds a
// session that may have no game; the guidance layer answers. Without it nothing is restricted.
class GuiRestrictionService {
  public:
    virtual ~GuiRestrictionService() = default;

    // True while the block-everything element is in the GUI whitelist.
    virtual bool AllGuiRestricted() = 0;
};

}  // namespace town
