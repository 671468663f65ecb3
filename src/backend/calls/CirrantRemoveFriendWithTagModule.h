// "removeFriendshipWithTag": ends the friendship with the user of a name.
#pragma once

#include <string>

#include "backend/calls/CirrantFriendByTagModule.h"

namespace town {

class CirrantRemoveFriendWithTagModule : public CirrantFriendByTagModule {
  public:
    static constexpr const char* kName = "removeFriendshipWithTag";

    std::string ToString() const override { return "CirrantRemoveFriendWithTagModule"; }
    std::string ModuleName() override { return kName; }

  protected:
    std::string SecondStepName() override;
    void Report(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                const ContextPtr& context) override;
};

}  // namespace town
