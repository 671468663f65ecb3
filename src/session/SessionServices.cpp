#include "session/SessionServices.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "session/SessionButtonTaps.h"

namespace town {

void InstallSessionRegistries() {
    ServiceRegistry<ButtonTapService>::Install(std::make_unique<SessionButtonTaps>());
}

}  // namespace town
