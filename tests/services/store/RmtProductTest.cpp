// A platform product's price, from a number, a text or the shown price.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Json.h"
#include "services/store/RmtProduct.h"

namespace town::test {
namespace {

TEST(RmtProductTest, ParsesCurrencyAmountsOfTheDeviceCulture) {
    struct Case {
        const char* text;
        double price;
    };
    // clang-format off
    const Case cases[] = {
        {"4.99", 4.99},
        {"  $4.99 ", 4.99},
        {"$ 1,299.50", 1299.5},
        {"-2.5", -2.5},
        {"2.5-", -2.5},
        {"($3.00)", -3.0},
        {"12", 12.0},
        {".5", 0.5},
        // Texts of another culture, or no amount at all, are worth nothing.
        {"4,99 \xE2\x82\xAC", 0.0},
        {"EUR 4.99", 0.0},
        {"4.99.1", 0.0},
        {"(3.00", 0.0},
        {"", 0.0},
        {"$", 0.0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(RmtProduct::ParsePrice(c.text), c.price);
    }
}

TEST(RmtProductTest, TakesThePriceFromANumberATextOrTheShownPrice) {
    struct Case {
        const char* json;
        double price;
        const char* currency;
    };
    // clang-format off
    const Case cases[] = {
        {R"({"productId":"p","localizedprice":"$9.99","price":4.99,"currencyCode":"CAD"})", 4.99, "CAD"},
        {R"({"productId":"p","localizedprice":"$9.99","price":"$1.99"})", 1.99, "USD"},
        {R"({"productId":"p","localizedprice":"$9.99"})", 9.99, "USD"},
        {R"({"productId":"p","localizedprice":"9,99 kr"})", 0.0, "USD"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const RmtProduct product(Json::Parse(std::string(c.json)).AsDictionary());
        EXPECT_EQ(product.productId, "p");
        EXPECT_DOUBLE_EQ(product.price, c.price);
        EXPECT_EQ(product.currencyCode, c.currency);
    }
    // The shown price is kept as the platform wrote it even when it is worth nothing here.
    EXPECT_EQ(RmtProduct(Json::Parse(std::string(R"({"localizedprice":"9,99 kr"})")).AsDictionary())
                  .localizedprice,
              "9,99 kr");
}

}  // namespace
}  // namespace town::test
