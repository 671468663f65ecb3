/*
 * Calls one install function per layer, from the backend to the quests; a further layer's
 * registries would need their own include and call here to be filled with the rest.
 */
#include "session/LayerHooks.h"

#include "backend/BackendServices.h"
#include "economy/EconomyServices.h"
#include "gui/screens/ScreenServices.h"
#include "gui/toolkit/ToolkitServices.h"
#include "guidance/GuidanceServices.h"
#include "presentation/PresentationServices.h"
#include "quests/QuestServices.h"
#include "services/ads/AdServices.h"
#include "services/sync/SyncServices.h"
#include "session/SessionServices.h"
#include "world/behaviours/BehaviourServices.h"

namespace town {

// Each layer installs the process-wide registries it answers; the order is the start-up's.
void InstallLayerHooks() {
    // The calls run strictly one after another, so an exception from one would leave the
    // registries of the later ones unfilled.
    InstallBackendRegistries();
    InstallToolkitRegistries();
    InstallBehaviourRegistries();
    InstallEconomyRegistries();
    InstallPresentationRegistries();
    InstallSessionRegistries();
    InstallGuidanceRegistries();
    InstallScreenRegistries();
    InstallAdRegistries();
    InstallSyncRegistries();
    InstallQuestRegistries();
}

}  // namespace town
