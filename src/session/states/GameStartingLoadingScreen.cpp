// The start-up loading screen in its least form: a bare screen on the stack, posted and counted
// as the start-up states expect, until the start-up screens are built.
#include <memory>
#include <string>

#include "foundation/Value.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "session/states/GameStarting.h"

namespace town {

std::shared_ptr<KXGUIScreen> Session::GameStarting::CreateLoadingScreen(
    Session& session, bool makeLoadingBar, const std::string& starting_progress,
    bool changeInitState) {
    (void)makeLoadingBar;
    const bool friendTown = Session::InFriendsGame() || session.WasInFriendsGame;
    ResetShowSplashScreen(friendTown ? SplashScreenState::Wendle : SplashScreenState::Loading);
    std::shared_ptr<KXGUIScreen> screen = KXUIBuilder::MakeAndPushScratchLayer(&session);
    if (changeInitState) session.GameInitialized(false);
    session.AddAsyncResponse(starting_progress, Value::FromObject(screen));
    return screen;
}

}  // namespace town
