#include "session/LayerHooks.h"

#include "backend/core/LogDumpSender.h"
#include "foundation/CommonUtils.h"
#include "foundation/MVUtils.h"
#include "gamestate/Player.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUIView.h"
#include "presentation/DisplayPrototypeRegistration.h"
#include "presentation/KXCamera.h"
#include "session/ResourceSideEffects.h"
#include "session/Session.h"
#include "world/behaviours/KindStatesRegistration.h"

namespace town {

void InstallLayerHooks() {
    LogDumpSender::Install();
    MVUtils::SetSessionGameReader(
        [](Session* session) { return MVUtils::GetGameJsonFile(session->ThePlayer().get()); });
    CommonUtils::ReadResolutionFactor = [] { return GUIView::ResolutionScaleFactor(); };
    CommonUtils::ResetResolutionFactor = [] { GUIView::ResetResolutionFactor(); };
    CommonUtils::ResizeOpenGuiViews = [] { GUIView::ResizeOpenViews(); };
    KXUIBuilder::CameraEventHandler = [](Session& session, KXGUIEvent& event) {
        if (session.TheCamera != nullptr) session.TheCamera->HandleGUIEvent(event);
    };
    RegisterKindStates();
    RegisterDisplayPrototypes();
    RegisterResourceSideEffects();
}

}  // namespace town
