// The product list reply ("retrieveIapProducts"), optionally followed by a zero byte and the
// reply to the purchases request that reads its products from that list. A listed reply is kept
// in Products.dat (unless its text is too long for the file, which is logged): a request the
// server then does not answer reads as many products back from the file (the same ones when the
// reply is UTF-8 text), saves them again, and the next such request reads the same products
// with the file unchanged.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "backend/calls/CirrantPurchasable.h"
#include "backend/calls/CirrantPurchase.h"
#include "backend/core/CirrantInternal.h"
#include "foundation/Utf16.h"
#include "platform/services/LogSink.h"
#include "support/BackendFuzzing.h"
#include "support/FuzzSupport.h"
#include "support/ReplyListener.h"
#include "support/StoreFuzzing.h"

namespace {

using namespace town;
using fuzz::BackendFuzzing;
using fuzz::Check;
using fuzz::StoreFuzzing;

std::atomic<int>& LoggedErrors() {
    static std::atomic<int> errors{0};
    static const int subscribed =
        platform::LogSink::Subscribe([](platform::LogLevel level, std::string_view) {
            if (level == platform::LogLevel::Error) ++errors;
        });
    (void)subscribed;
    return errors;
}

bool IsUtf8(std::string_view text) { return Utf16::ToUtf8(Utf16::FromUtf8(text)) == text; }

// Every purchase carries the listed product of its id, or none.
void CheckPurchases(std::string_view reply) {
    fuzz::ReplyListener& listener = BackendFuzzing::Listener();
    listener.Clear();
    CirrantInternal::instance()->RequestPurchases("", nullptr);
    BackendFuzzing::Answer(BackendFuzzing::TakeRequest(), reply);
    BackendFuzzing::DropRequests();
    Check(listener.Count("OnRetrievePurchases") == 1, "the purchases are not heard once");
    for (const auto& purchase : listener.purchases) {
        Check(purchase != nullptr, "a heard purchase is null");
        if (const auto& product = purchase->Purchasable())
            Check(product->ProductID().value_or("") == purchase->ProductID().value_or(""),
                  "a purchase carries the product of another id");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BackendFuzzing::SignIn();
    StoreFuzzing::RemoveFile();
    fuzz::ReplyListener& listener = BackendFuzzing::Listener();
    const std::string_view input = fuzz::Text(data, size);
    const size_t split = input.find('\0');
    const std::string_view reply = input.substr(0, split);

    const int errorsBefore = LoggedErrors();
    CirrantInternal::instance()->RequestPurchasables("", "en", nullptr);
    BackendFuzzing::Answer(BackendFuzzing::TakeRequest(), reply);
    BackendFuzzing::DropRequests();
    Check(listener.Count("OnRetrieveProducts") == 1, "the product list is not heard once");
    const bool listed = listener.productsSuccess;
    const auto heard = StoreFuzzing::Heard();
    if (split != std::string_view::npos) CheckPurchases(input.substr(split + 1));

    if (!StoreFuzzing::FileBytes()) {
        Check(!listed || LoggedErrors() > errorsBefore, "a listed reply is not kept, unlogged");
        return 0;
    }
    Check(listed, "a refused reply wrote Products.dat");
    const auto first = StoreFuzzing::FromFile();
    Check(first.has_value(), "Products.dat is gone");
    if (IsUtf8(reply))
        Check(*first == heard, "Products.dat reads back to other products");
    else
        Check(first->size() == heard.size(), "Products.dat reads back to another product count");
    const auto saved = StoreFuzzing::FileBytes();
    Check(StoreFuzzing::FromFile() == first, "Products.dat saved again reads to other products");
    Check(StoreFuzzing::FileBytes() == saved, "Products.dat read and saved again changed");
    return 0;
}
