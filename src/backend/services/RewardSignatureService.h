// The verdict on a rewarded ad's signature: the community events' server reply gives it, the ad
// manager takes it.
#pragma once

namespace town {

// Service: registry (ServiceRegistry<RewardSignatureService>), the backend holds no game. Without
// the service the verdict goes nowhere.
class RewardSignatureService {
  public:
    virtual ~RewardSignatureService() = default;

    virtual void SignatureValidated(bool valid) = 0;
};

}  // namespace town
