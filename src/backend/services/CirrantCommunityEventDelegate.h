// The responder of the game's community-event requests: hands each result to the library's
// community-event manager.
#pragma once

#include <string>

#include "backend/transport/CirrantDelegate.h"

namespace town {

class CirrantCommunityEventDelegate : public CirrantDelegate {
  public:
    std::string ToString() const override { return "CirrantCommunityEventDelegate"; }
    // Routes "setEventValue", "getEventValue", "acquireEventGift" and "validateRewardSignature";
    // any other module is ignored.
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr& error,
                             const DictionaryPtr& data, const ContextPtr& context) override;
};

}  // namespace town
