// Performance facts for the screen cache: the memory-based texture level.
#pragma once

#include "foundation/CommonUtils.h"

namespace town {

class MVPerfUtils {
  public:
    static CommonUtils::LevelOfDetail MemoryLod();
};

}  // namespace town
