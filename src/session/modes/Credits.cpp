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
    Session* const s = &session;
    auto close = [s] {
        s->ChangeState("Options", true);
        if (AndroidBack* back = AndroidBack::CurrentInstance()) back->pop();
    };
    // Touches beside the credits reach only the camera, whose input is off.
    KXUIBuilder::MakeAndPushEmptyUI(s, nullptr);
    KXUIBuilder::MakeAndPushCreditsUI(s, close);
}

void Session::Credits::OnUpdate(Session& session) { MenuModeShape::StepTown(session, true); }

void Session::Credits::OnLeave(Session& session) {
    MenuModeShape::Play(session, "CloseMenu");
    if (session.TheCamera) session.TheCamera->TurnOffScreenBuffer();
}

}  // namespace town
