// The callback a call context may carry: it takes the context and returns nothing.
#pragma once

#include <functional>
#include <memory>

namespace town {

class CirrantContext;

using CirrantContextDelegate = std::function<void(const std::shared_ptr<CirrantContext>&)>;

}  // namespace town
