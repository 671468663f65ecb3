// The platform stores' product table (Billing/products.json in the content folder), handed to
// the billing stand-ins of a machine without a store.
#pragma once

#include <string>

namespace town {

class BillingCatalog {
  public:
    static constexpr const char* kFile = "Billing/products.json";

    // Reads the table under the content root and gives both stores its products; false, with
    // nothing changed, when the file is missing or not a table of products.
    static bool Install(const std::string& contentRoot);
    // Install from the application data folder unless the stores already list products.
    static void InstallUnlessListed();
};

}  // namespace town
