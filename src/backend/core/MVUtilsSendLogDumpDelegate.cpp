/*
 * Ends a log dump's upload: a confirmed save removes the dump file, so it is not sent again, while
 * a failed one leaves it for a later CheckForLogDumps.
 */
#include "backend/core/MVUtilsSendLogDumpDelegate.h"

#include "backend/data/CirrantContext.h"
#include "foundation/Exception.h"
#include "platform/services/FileSystem.h"

namespace town {

void MVUtils::SendLogDumpDelegate::OnSavingSessionData(
    bool success, const std::shared_ptr<CirrantError>& error,
    const std::shared_ptr<CirrantDictionary>& data,
    const std::shared_ptr<CirrantContext>& context) {
    (void)data;
    if (success && !error) {
        // The backend calls back outside any caller that could handle a failure.
        try {
            std::optional<std::string> path = DumpLogPath();
            if (path && platform::FileSystem::FileExists(*path)) DeleteFile(*path);
        } catch (const std::exception& e) {
            ErrorLog(std::string("Exception: ") + e.what());
        }
    }
    // Runs after the deletion attempt, whose exceptions are caught above, so the responder is
    // still called.
    if (context && context->ContextResponder()) context->ContextResponder()(context);
}

}  // namespace town
