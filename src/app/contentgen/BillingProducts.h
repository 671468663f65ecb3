// The platform stores' product table under Billing/: the premium bundles the billing stand-ins
// sell, with their price texts.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

bool WriteBillingProducts(const std::filesystem::path& out, const WriteFile& write);

}  // namespace town::contentgen
