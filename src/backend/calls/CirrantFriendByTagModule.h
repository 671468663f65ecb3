// Base of the friendship requests by user name: a search for the name, then the request for
// the user found. Each call carries its own step state, so overlapping calls keep apart.
#pragma once

#include <memory>
#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantFriendByTagModule : public CirrantModule {
  public:
    std::string ToString() const override { return "CirrantFriendByTagModule"; }
    int32_t ModuleChannel() override { return ZCWebQueue::Channel_Core; }
    // Step 1: searches for the call data's "tag".
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // Only a request refused before it went out arrives here; it fails the call.
    bool Web_Callback(State state, const ErrorPtr& error, const ObjectPtr& userData,
                      const ObjectPtr& data) override;

  protected:
    // The action of step 2, given the id the search found.
    virtual std::string SecondStepName() = 0;
    // Raises the module's callback.
    virtual void Report(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                        const ContextPtr& context) = 0;

  private:
    struct CallState {
        std::string token;
        std::string userName;
        std::string userId;
        int step = 1;
    };
    using CallStatePtr = std::shared_ptr<CallState>;

    void SendStep(const CallStatePtr& call, const std::string& name, const DictionaryPtr& part,
                  const ContextPtr& context);
    // The reply of one step; a null call only fails.
    bool StepReply(const CallStatePtr& call, State state, const ErrorPtr& error,
                   const ObjectPtr& userData, const ObjectPtr& data);
};

}  // namespace town
