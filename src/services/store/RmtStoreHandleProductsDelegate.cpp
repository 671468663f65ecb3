#include "services/store/RmtStoreHandleProductsDelegate.h"

namespace town {

std::shared_ptr<CirrantContext> RmtStore::HandleProductsDelegate::CreateDelegate(
    Session* session, const std::string& name, CirrantContextDelegate contextResponder,
    const std::shared_ptr<CirrantDictionary>& /*passthrough*/) {
    auto context = std::make_shared<CirrantContext>(name);
    context->SetResponder(std::make_shared<HandleProductsDelegate>(session));
    context->SetContextResponder(std::move(contextResponder));
    return context;
}

void RmtStore::HandleProductsDelegate::OnRetrieveProducts(
    bool, const ErrorPtr&, const std::vector<std::shared_ptr<CirrantPurchasable>>&,
    const ContextPtr&) {}

void RmtStore::HandleProductsDelegate::OnRetrievePurchases(
    bool, const ErrorPtr&, const std::vector<std::shared_ptr<CirrantPurchase>>&,
    const ContextPtr&) {}

void RmtStore::HandleProductsDelegate::OnRecieptValidated(bool, const ErrorPtr&,
                                                          const ContextPtr&) {}

}  // namespace town
