// What the product-list harnesses share: the products as the game is told them, and a product
// request the server does not answer, which falls back on Products.dat and saves it again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace town::fuzz {

class StoreFuzzing {
  public:
    using Text = std::optional<std::string>;
    // Id, alias, price tier, screenshot, display name, amount, description, resource type, price.
    using Product = std::tuple<Text, Text, Text, Text, Text, int32_t, Text, int32_t, int32_t>;

    // The products of the last OnRetrieveProducts.
    static std::vector<Product> Heard();
    // Asks for the products (signed in) and fails the request: the products of Products.dat are
    // heard, and the file is saved again. Answers them; none when the request found no file.
    static std::optional<std::vector<Product>> FromFile();
    // The bytes of Products.dat; none when there is no file.
    static std::optional<std::vector<uint8_t>> FileBytes();
    // Products.dat removed.
    static void RemoveFile();
};

}  // namespace town::fuzz
