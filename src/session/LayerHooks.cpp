#include "session/LayerHooks.h"

#include "backend/core/LogDumpSender.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/MVUtils.h"
#include "gamestate/Player.h"
#include "gui/toolkit/GUIView.h"
#include "presentation/DisplayPrototypeRegistration.h"
#include "services/ads/KXUpsightADManager.h"
#include "session/ResourceSideEffects.h"
#include "session/Session.h"
#include "world/behaviours/KindStatesRegistration.h"

namespace town {

void InstallLayerHooks() {
    LogDumpSender::Install();
    MVUtils::SetSessionGameReader(
        [](Session* session) { return MVUtils::GetGameJsonFile(session->ThePlayer().get()); });
    CommonUtils::ReadResolutionFactor = [] { GUIView::ResolutionScaleFactor(); };
    CommonUtils::ResetResolutionFactor = [] { GUIView::ResetResolutionFactor(); };
    RegisterKindStates();
    RegisterDisplayPrototypes();
    RegisterResourceSideEffects();
    CirrantCommunityEventManager::SetSignatureHandler([](bool valid) {
        if (KXUpsightADManager* manager = KXUpsightADManager::Instance())
            manager->SignatureValidated(valid);
    });
}

}  // namespace town
