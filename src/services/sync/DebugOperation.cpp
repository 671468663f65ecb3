/*
 * Reads the production setting anew on each call, so the warning repeats with each refused
 * operation.
 */
#include "services/sync/DebugOperation.h"

#include "foundation/MVUtils.h"
#include "services/sync/KXSettings.h"

namespace town {

bool DebugOperation::RefusedInProduction() {
    if (!KXSettings::CirrantProduction()) return false;
    MVUtils::WarningLog(Value("Debug operation refused in production"));
    return true;
}

}  // namespace town
