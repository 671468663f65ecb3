#include "session/modes/Credits.h"

#include "gui/screens/KXUIBuilder.h"
#include "presentation/KXCamera.h"
#include "session/AndroidBack.h"
#include "session/modes/MenuModeShape.h"

namespace town {

void Session::Credits::OnEnter(Session& session) {
    MenuModeShape::Play(session, "OpenMenu");
    session.PlayBubbleScreenSwipeEffect();
    if (session.TheCamera) {
        session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
        session.TheCamera->TurnOnScreenBuffer();
    }
    session_ = &session;
    // A cached screen keeps the close action of its first visit: it finds this visit's session.
    auto close = [this] {
        if (!session_) return;
        session_->ChangeState("Options", true);
        if (AndroidBack* back = AndroidBack::CurrentInstance()) back->pop();
    };
    // Touches beside the credits reach only the camera, whose input is off.
    KXUIBuilder::MakeAndPushEmptyUI(&session, nullptr);
    KXUIBuilder::MakeAndPushCreditsUI(&session, close);
}

void Session::Credits::OnUpdate(Session& session) { MenuModeShape::StepTown(session, true); }

void Session::Credits::OnLeave(Session& session) {
    MenuModeShape::Play(session, "CloseMenu");
    if (session.TheCamera) session.TheCamera->TurnOffScreenBuffer();
}

}  // namespace town
