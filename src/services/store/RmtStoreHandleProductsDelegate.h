// The backend's answers to the store's calls: its products, the player's purchase history and
// the judgement of a receipt.
#pragma once

#include <memory>
#include <string>

#include "backend/data/CirrantContext.h"
#include "backend/transport/CirrantDelegate.h"
#include "services/store/RmtStore.h"

namespace town {

class RmtStore::HandleProductsDelegate : public CirrantDelegate {
  public:
    explicit HandleProductsDelegate(Session* session) : session(session) {}

    // A context of that name answered by a new delegate for the session, with the context
    // responder and the pass-through under "passthrough" when one is given.
    static std::shared_ptr<CirrantContext> CreateDelegate(
        Session* session, const std::string& name, CirrantContextDelegate contextResponder,
        const std::shared_ptr<CirrantDictionary>& passthrough);

    void OnRetrieveProducts(bool success, const ErrorPtr& error,
                            const std::vector<std::shared_ptr<CirrantPurchasable>>& purchasables,
                            const ContextPtr& context) override;
    void OnRetrievePurchases(bool success, const ErrorPtr& error,
                             const std::vector<std::shared_ptr<CirrantPurchase>>& purchases,
                             const ContextPtr& context) override;
    void OnRecieptValidated(bool success, const ErrorPtr& error,
                            const ContextPtr& context) override;

    Session* session;
};

}  // namespace town
