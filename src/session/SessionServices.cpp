#include "session/SessionServices.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "session/ResourceSideEffects.h"
#include "session/SessionButtonTaps.h"
#include "session/SessionGameFiles.h"

namespace town {

void InstallSessionRegistries() {
    ServiceRegistry<ButtonTapService>::Install(std::make_unique<SessionButtonTaps>());
    ServiceRegistry<SessionGameFileService>::Install(std::make_unique<SessionGameFiles>());
    RegisterResourceSideEffects();
}

}  // namespace town
