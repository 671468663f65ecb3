// "requestFriendshipWithTag": asks the user of a name to be the player's friend.
#pragma once

#include <string>

#include "backend/calls/CirrantFriendByTagModule.h"

namespace town {

class CirrantAddFriendWithTagModule : public CirrantFriendByTagModule {
  public:
    static constexpr const char* kName = "requestFriendshipWithTag";

    std::string ToString() const override { return "CirrantAddFriendWithTagModule"; }
    std::string ModuleName() override { return kName; }

  protected:
    std::string SecondStepName() override;
    void Report(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                const ContextPtr& context) override;
};

}  // namespace town
