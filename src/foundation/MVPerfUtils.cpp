/*
 * Forwards the memory-based detail level straight from CommonUtils, keeping no state.
 */
#include "foundation/MVPerfUtils.h"

namespace town {

CommonUtils::LevelOfDetail MVPerfUtils::MemoryLod() { return CommonUtils::TextureLod(); }

}  // namespace town
