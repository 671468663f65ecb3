// TEMPORARY, not to be committed: the pipeline's request until its branch brings it.
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantValue.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "session/states/GameStarting.h"
namespace town {
// Without a player the request goes out with an empty folder and timestamp -1. The reply lambda
// holds a bare this, so the state must still exist when the reply arrives.
void Session::GameStarting::CallLoadFromNetwork(Session& session, bool isRetryAttempt) {
    std::shared_ptr<CirrantContext> context = Game::CreateCirrantGameResponderContext(
        [this](const std::shared_ptr<CirrantContext>& reply) { OnLoadGameDelegate(reply); });
    // A first attempt has no "retry" entry at all, rather than a false one.
    if (isRetryAttempt) context->addValue(std::make_shared<CirrantValue>(true), "retry");
    const std::shared_ptr<Player>& player = session.ThePlayer();
    Game::LoadFromNetwork(player ? player->PlayerFolder() : std::string(),
                          player ? player->ReadTimestamp() : -1, context, session);
}
// Only keeps the reply; nothing is loaded here.
void Session::GameStarting::OnLoadGameDelegate(const std::shared_ptr<CirrantContext>& context) {
    LOAD_GAME_CONTEXT = context;
}
}  // namespace town
