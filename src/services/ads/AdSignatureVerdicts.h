// The reward signature service answered by the rewarded-ad manager.
#pragma once

#include "backend/services/RewardSignatureService.h"

namespace town {

class AdSignatureVerdicts : public RewardSignatureService {
  public:
    // Nothing while there is no ad manager.
    void SignatureValidated(bool valid) override;
};

}  // namespace town
