// Per-call state of a backend call: free entries, a name and the responders of its callbacks.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "backend/data/CirrantContextDelegate.h"
#include "backend/data/CirrantDictionary.h"

namespace town {

class CirrantDelegate;

class CirrantContext : public CirrantDictionary {
  public:
    static constexpr const char* kDefaultContextName = "_def";

    // No entries, the name "_def", no responders.
    CirrantContext() = default;

    const std::string& Name() const { return mContextName; }
    // The delegate that alone receives this call's callbacks; null for the registered ones.
    const std::shared_ptr<CirrantDelegate>& Responder() const { return mMainResponder; }
    void SetResponder(std::shared_ptr<CirrantDelegate> responder) {
        mMainResponder = std::move(responder);
    }
    // A callback taking this context, invoked by steps that end without a delegate callback.
    const CirrantContextDelegate& ContextResponder() const { return mContextResponder; }
    void SetContextResponder(CirrantContextDelegate responder) {
        mContextResponder = std::move(responder);
    }

  private:
    std::string mContextName = kDefaultContextName;
    std::shared_ptr<CirrantDelegate> mMainResponder;
    CirrantContextDelegate mContextResponder;
};

}  // namespace town
