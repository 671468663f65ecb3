// Per-call state of a backend call: free entries, a name and the responders of its callbacks.
#pragma once

#include <memory>
#include <optional>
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
    // A context with that name; "_def" for null.
    explicit CirrantContext(std::optional<std::string> name)
        : mContextName(name ? std::move(*name) : std::string(kDefaultContextName)) {}
    explicit CirrantContext(const char* name)
        : CirrantContext(name ? std::optional<std::string>(name) : std::nullopt) {}
    // A context whose main responder is that delegate.
    explicit CirrantContext(std::shared_ptr<CirrantDelegate> responder)
        : mMainResponder(std::move(responder)) {}

    // The name tells calls apart in callbacks.
    const std::string& Name() const { return mContextName; }
    void SetName(std::string name) { mContextName = std::move(name); }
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

    // The context's name; null for a null context.
    static std::optional<std::string> ToText(const std::shared_ptr<CirrantContext>& context) {
        return context ? std::optional<std::string>(context->mContextName) : std::nullopt;
    }

    std::string ToString() const override { return "CirrantContext"; }

  private:
    std::string mContextName = kDefaultContextName;
    std::shared_ptr<CirrantDelegate> mMainResponder;
    CirrantContextDelegate mContextResponder;
};

}  // namespace town
