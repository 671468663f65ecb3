#include "gui/screens/KXUIBuilder.h"

#include "foundation/ServiceRegistry.h"
#include "gui/screens/CameraEventService.h"
#include "gui/toolkit/GUIMainView.h"
#include "session/Session.h"

namespace town {

KXUIBuilder::GuiEventHandler KXUIBuilder::UpdateGuiEventHandler(Session* session,
                                                                GuiEventHandler guiEventHandler) {
    if (session == nullptr) return nullptr;
    GUIMainView* view = GUIMainView::GetInstance();
    if (view == nullptr) return nullptr;
    using Final = EventDispatcher<Quen::ZNEvent&>;
    Final::Chain previous = view->FinalEventListener.GetListener();
    GuiEventHandler forwarder = [previous](KXGUIEvent& e, Session*) {
        if (previous) previous(e);
    };
    view->ClearFinalEventListener();
    // Keyed by the session: a later call replaces these two, never adds a third.
    view->FinalEventListener.AddListener(Final::ListenerType::Keyed(
        session,
        [session](Quen::ZNEvent& evt) {
            KXGUIEvent copy(&evt);
            if (CameraEventService* camera = ServiceRegistry<CameraEventService>::Installed())
                camera->HandleGuiEvent(*session, copy);
        },
        0));
    if (guiEventHandler) {
        view->FinalEventListener.AddListener(Final::ListenerType::Keyed(
            session,
            [session, guiEventHandler](Quen::ZNEvent& evt) {
                KXGUIEvent copy(&evt);
                guiEventHandler(copy, session);
            },
            1));
    }
    return forwarder;
}

}  // namespace town
