// A reward signature service that keeps each verdict for the test instead of handing it to the
// ad manager.
#pragma once

#include <vector>

#include "backend/services/RewardSignatureService.h"

namespace town::test {

class RecordingSignatureVerdicts : public RewardSignatureService {
  public:
    explicit RecordingSignatureVerdicts(std::vector<bool>& verdicts) : verdicts_(verdicts) {}

    void SignatureValidated(bool valid) override { verdicts_.push_back(valid); }

  private:
    std::vector<bool>& verdicts_;
};

}  // namespace town::test
