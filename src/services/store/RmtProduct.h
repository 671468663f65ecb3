// One premium product as the platform store prices it.
#pragma once

#include <string>

#include "foundation/Value.h"

namespace town {

class RmtProduct {
  public:
    RmtProduct() = default;
    // Reads "productId", "localizedprice", "currencyCode" (default "USD") and "price": a number
    // as it is, a text parsed as a currency amount, and without "price" the shown price parsed.
    explicit RmtProduct(const DictPtr& product);

    // A currency amount in the device's culture: white space, a sign or parentheses, a currency
    // symbol, thousands separators and a decimal point allowed; 0 when the text does not parse.
    static double ParsePrice(const std::string& text);

    std::string localizedprice;
    std::string currencyCode = "USD";
    std::string productId;
    double price = 0;
};

}  // namespace town
