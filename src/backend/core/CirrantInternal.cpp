#include "backend/core/CirrantInternal.h"

#include "foundation/MVUtils.h"

namespace town {

bool CirrantInternal::IsProductionMode() { return false; }

CirrantPlatformType CirrantInternal::PlatformType() {
    return MVUtils::isAmazon() ? CirrantPlatformType::Amazon : CirrantPlatformType::Android;
}

}  // namespace town
