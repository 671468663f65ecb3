#include "gui/screens/ScreenServices.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "gui/screens/ScreenRewardRows.h"

namespace town {

void InstallScreenRegistries() {
    ServiceRegistry<RewardRowService>::Install(std::make_unique<ScreenRewardRows>());
}

}  // namespace town
