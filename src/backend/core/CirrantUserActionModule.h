// Base of the sign-in modules whose request carries the call's fields as the action and its
// "custom" entry as "data".
#pragma once

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantUserActionModule : public CirrantModule {
  public:
    std::string ToString() const override { return "CirrantUserActionModule"; }
    // Takes "custom" out of callData, adds "gameId" and then "name", and queues
    // {\n"action" : <fields>,\n"data":<custom>\n} (without the data part when there is none).
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;

  protected:
    // Queues the request text; the login module sends it from a per-call copy of itself.
    virtual void Send(const DictionaryPtr& message, const ContextPtr& context);
};

}  // namespace town
