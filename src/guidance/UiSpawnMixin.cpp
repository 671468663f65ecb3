/*
 * Ties a run to the screen that holds its target: registering subscribes to the screen's cache
 * event, and that event fails the run if it has started. The listener is keyed by the mixin's
 * address, so Destroy can remove it with the key alone.
 */
#include "guidance/UiSpawnMixin.h"

#include <utility>

#include "gui/toolkit/KXGUIScreen.h"
#include "guidance/SessionActionTracker.h"

namespace town {

namespace {
Listener<void()> Stash(UiSpawnMixin* mixin) {
    return Listener<void()>::Keyed(mixin, [mixin] { mixin->FailOnStash(); });
}
}  // namespace

void UiSpawnMixin::OnRegisterNewInstance(std::shared_ptr<SessionActionTracker> parent,
                                         const std::shared_ptr<KXGUIScreen>& screen) {
    // Leaves the previous screen first, or a mixin registered again would still hear it.
    Destroy();
    parentAction = std::move(parent);
    containingScreen = screen;
    if (screen) screen->OnPutIntoCache.AddListener(Stash(this));
}

void UiSpawnMixin::Destroy() {
    if (std::shared_ptr<KXGUIScreen> screen = containingScreen.lock())
        screen->OnPutIntoCache.RemoveListener(Listener<void()>::Key(this));
    containingScreen.reset();
}

void UiSpawnMixin::FailOnStash() {
    if (parentAction && parentAction->Status() == SessionActionTracker::StatusCode::STARTED)
        parentAction->MarkFailed();
}

}  // namespace town
