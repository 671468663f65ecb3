// Stand-ins for the bridge's start calls until the bridge defines them; a definition of the
// bridge's own replaces these.
#include <cstdint>
#include <memory>
#include <string>

#include "services/sync/KXJTCirrant.h"

namespace town {

__attribute__((weak)) void KXJTCirrant::OnInitializeCirrant() {}
__attribute__((weak)) void KXJTCirrant::FinalizeMigration(const std::string&, int32_t,
                                                          std::shared_ptr<CirrantContext>) {}

}  // namespace town
