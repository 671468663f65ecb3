/*
 * Logs two facts that the preprocessor settles when this is compiled, so nothing is detected at
 * run time.
 */
#include "services/store/ConfigManagerTest.h"

#include "foundation/MVUtils.h"

namespace town {

// Android is tested first because its compilers define __linux__ too.
void ConfigManagerTest::Start() {
#if defined(__ANDROID__)
    MVUtils::DebugLog("Platform: android");
#elif defined(__linux__)
    MVUtils::DebugLog("Platform: linux");
#else
    MVUtils::DebugLog("Platform: other");
#endif
#ifdef NDEBUG
    MVUtils::DebugLog("Debug build: false");
#else
    MVUtils::DebugLog("Debug build: true");
#endif
}

}  // namespace town
