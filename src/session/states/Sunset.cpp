/*
 * Entering pushes and keeps the sunset dialog, then turns on the camera's screen buffer; the
 * dialog's callback quits the engine, if one is running.
 */
#include "session/states/Sunset.h"

#include "gui/screens/KXUIBuilder.h"
#include "platform/engine/Engine.h"
#include "presentation/KXCamera.h"

namespace town {

void Session::Sunset::OnEnter(Session& session) {
    sunsetScreen = KXUIBuilder::MakeAndPushSunsetDialog([] {
        if (platform::Engine* engine = platform::Engine::Current()) engine->Quit();
    });
    if (session.TheCamera) session.TheCamera->TurnOnScreenBuffer();
}

}  // namespace town
