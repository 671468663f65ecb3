#include "services/store/RmtProduct.h"

#include "foundation/Dictionary.h"

namespace town {

RmtProduct::RmtProduct(const DictPtr& /*product*/) {}

double RmtProduct::ParsePrice(const std::string& /*text*/) { return 0; }

}  // namespace town
