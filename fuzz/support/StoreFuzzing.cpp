/*
 * Drives a product request into failure and reads back what the game is told from Products.dat.
 * FromFile clears the shared listener, sends the request, fails it and hands over the products
 * through Heard. The listener and the request queue belong to BackendFuzzing, so whatever they
 * held before is lost.
 */
#include "support/StoreFuzzing.h"

#include <filesystem>
#include <memory>

#include "backend/calls/CirrantPurchasable.h"
#include "backend/core/CirrantInternal.h"
#include "platform/services/FileSystem.h"
#include "support/BackendFuzzing.h"
#include "support/FuzzSupport.h"
#include "support/ReplyListener.h"

namespace town::fuzz {

namespace {

std::string FilePath() { return Setup() + "/data/Cirrant/Products.dat"; }

}  // namespace

std::vector<StoreFuzzing::Product> StoreFuzzing::Heard() {
    std::vector<Product> products;
    for (const auto& p : BackendFuzzing::Listener().products) {
        // Checked first, as the getters below dereference the pointer.
        Check(p != nullptr, "a heard product is null");
        products.emplace_back(p->ProductID(), p->Alias(), p->PriceTier(), p->Screenshot(),
                              p->DisplayName(), p->Amount(), p->Description(), p->ResourceType(),
                              p->USDPrice());
    }
    return products;
}

std::optional<std::vector<StoreFuzzing::Product>> StoreFuzzing::FromFile() {
    ReplyListener& listener = BackendFuzzing::Listener();
    listener.Clear();
    // Asked before the request, because the fallback saves the file again and a later look could
    // find one that was not there at the start.
    const bool hadFile = FileBytes().has_value();
    CirrantInternal::instance()->RequestPurchasables("", "en", nullptr);
    BackendFuzzing::Fail(BackendFuzzing::TakeRequest());
    // Clears what is still queued, so the next caller does not take a leftover request.
    BackendFuzzing::DropRequests();
    Check(listener.Count("OnRetrieveProducts") == 1, "a failed request is not heard once");
    Check(!listener.productsSuccess, "a failed request is heard as a success");
    if (!hadFile) {
        Check(listener.products.empty(), "products are heard without a file");
        return std::nullopt;
    }
    return Heard();
}

std::optional<std::vector<uint8_t>> StoreFuzzing::FileBytes() {
    return platform::FileSystem::ReadAllBytes(FilePath());
}

void StoreFuzzing::RemoveFile() {
    // The error code overload does not throw, so a missing file passes quietly.
    std::error_code ignored;
    std::filesystem::remove(FilePath(), ignored);
}

}  // namespace town::fuzz
