// Fails an element step's run when the screen holding its target goes into the screen cache,
// so that it runs again when the screen comes back.
#pragma once

#include <memory>

#include "gui/toolkit/Listener.h"

namespace town {

class KXGUIScreen;
class SessionActionTracker;

class UiSpawnMixin {
  public:
    UiSpawnMixin() = default;
    UiSpawnMixin(const UiSpawnMixin&) = delete;
    UiSpawnMixin& operator=(const UiSpawnMixin&) = delete;
    ~UiSpawnMixin() { Destroy(); }

    void OnRegisterNewInstance(std::shared_ptr<SessionActionTracker> parentAction,
                               const std::shared_ptr<KXGUIScreen>& containingScreen);
    void Destroy();
    // A started run fails.
    void FailOnStash();

  private:
    std::shared_ptr<SessionActionTracker> parentAction;
    std::weak_ptr<KXGUIScreen> containingScreen;
};

}  // namespace town
