/*
 * Ties a patcher to a callback object registered with the backend library, then starts the check
 * whose reports reach that object. The two hold each other by shared_ptr, a cycle that lasts until
 * the final report or RemoveDelegate breaks it.
 */
#include "services/sync/KXContentPatcher.h"

#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "services/sync/KXContentPatcherCirrantVersionsDelegate.h"
#include "services/sync/KXSettings.h"

namespace town {

std::shared_ptr<KXContentPatcher> KXContentPatcher::Create(const ListenerType& listener) {
    CirrantInternal& library = *CirrantInternal::instance();
    for (const std::shared_ptr<CirrantDelegate>& registered :
         CirrantInternal::Delegate()->Modules()) {
        auto earlier = std::dynamic_pointer_cast<CirrantVersionsDelegate>(registered);
        if (!earlier) continue;
        // Unlinked first, so a report that comes in before the unregistering finds no patcher and
        // fires nothing.
        earlier->Unlink();
        library.UnregisterDelegate(registered);
    }
    auto patcher = std::make_shared<KXContentPatcher>(Token{});
    if (!listener.IsAbsent()) patcher->AddListener(listener);
    patcher->cirrant_delegate = std::make_shared<CirrantVersionsDelegate>(patcher);
    library.RegisterDelegate(patcher->cirrant_delegate);
    return patcher;
}

void KXContentPatcher::LoadManifest(bool checkForUpdates) {
    if (KXSettings::BypassPatching()) {
        CirrantDebug::Log("Bypass Patching");
        // Fired inside the call, so a listener must be subscribed before LoadManifest.
        FireEvent(PATCHING_NOT_NECESSARY_EVENT);
        return;
    }
    CirrantDebug::Log("Checking for Updates");
    Cirrant::CheckFilesForUpdates(checkForUpdates);
}

void KXContentPatcher::RemoveDelegate() {
    if (!cirrant_delegate) return;
    CirrantInternal::instance()->UnregisterDelegate(cirrant_delegate);
    // Drops the delegate's reference to this patcher, so the caller must hold one of its own until
    // this method returns.
    cirrant_delegate->Unlink();
    cirrant_delegate = nullptr;
}

}  // namespace town
