/*
 * Holds the game in its first scene until the main expansion file is found, polling with a
 * coroutine that has no time limit.
 */
#include "services/store/GooglePlayDownload.h"

#include "foundation/MVUtils.h"
#include "platform/services/ExpansionFiles.h"

namespace town {

using platform::ExpansionFiles;

void GooglePlayDownload::Start() {
    expPath = ExpansionFiles::ExpansionFolder();
    if (!expPath) {
        MVUtils::ErrorLog("External storage is not available!");
        return;
    }
    mainPath = ExpansionFiles::MainFile(*expPath);
    if (!mainPath) ExpansionFiles::Fetch();
    // Also started when the file is already present, so the next scene loads after 0.5 s at the
    // earliest. The routine dereferences expPath, which the return above guarantees is set.
    StartRoutine(WaitForMainFile());
}

platform::Routine GooglePlayDownload::WaitForMainFile() {
    for (;;) {
        co_await platform::WaitForSeconds{kCheckSeconds};
        mainPath = ExpansionFiles::MainFile(*expPath);
        if (mainPath) {
            if (loadScene_) loadScene_(kNextScene);
            co_return;
        }
    }
}

}  // namespace town
