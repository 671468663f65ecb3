// The dialog matcher service answered by the screens' dialog matcher.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/screens/DialogMatcherService.h"

namespace town {

class ScreenDialogMatchers : public DialogMatcherService {
  public:
    std::unique_ptr<IMatcher> ClosedSequenceMatcher(uint32_t sequenceId) const override;
};

}  // namespace town
