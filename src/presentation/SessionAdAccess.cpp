/*
 * Answers the ad code's calls by reaching through the session to its game, music manager and
 * purchase method. A session may have no game: queries then give null or 0, and rewards are
 * dropped without a report.
 */
#include "presentation/SessionAdAccess.h"

#include "content/ResourceManager.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/actions/ReceiveRewardAction.h"
#include "presentation/MusicManager.h"
#include "session/Session.h"
#include "world/simulation/Simulation.h"

namespace town {

Game* SessionAdAccess::GameOf(Session& session) { return session.TheGame().get(); }

Simulation* SessionAdAccess::WorldOf(Session& session) {
    // Null also for a game that has no simulation.
    return session.TheGame() ? session.TheGame()->simulation.get() : nullptr;
}

PlayHavenController* SessionAdAccess::PlacementsOf(Session& session) {
    // The caller gets a plain pointer and no share in the ownership.
    return session.playHavenController.get();
}

void SessionAdAccess::MuteMusic(Session& session, bool mute) {
    if (session.musicManager) session.musicManager->Mute(mute);
}

int32_t SessionAdAccess::PlayerLevel(Session& session) {
    const Game* game = session.TheGame().get();
    // Without a resource manager the level counts as 0.
    return game && game->resourceManager ? game->resourceManager->PlayerLevelAmount() : 0;
}

int32_t SessionAdAccess::OwnedBuildingCount(Session& session, int32_t did) {
    const Game* game = session.TheGame().get();
    // A reward granted while the game is being built counts nothing yet.
    if (!game || !game->simulation || !game->inventory) return 0;
    return Session::OwnedBuildingCount(*game, did);
}

void SessionAdAccess::ApplyReward(Session& session, const std::shared_ptr<Reward>& reward,
                                  uint64_t utcNow) {
    if (session.TheGame()) session.TheGame()->ApplyReward(reward, utcNow, false);
}

void SessionAdAccess::RecordReceivedReward(Session& session, const std::shared_ptr<Reward>& reward,
                                           const std::string& redemptionOffer) {
    // The reward and offer travel inside an action through ModifyGameState, not through
    // Game::ApplyReward as above; without a game no action is made.
    if (session.TheGame())
        session.TheGame()->ModifyGameState(
            std::make_shared<ReceiveRewardAction>(reward, redemptionOffer));
}

void SessionAdAccess::PurchasePremiumProduct(Session& session, const std::string& productId) {
    // Goes straight to the session, with no test for a game here.
    session.PurchasePremiumProduct(productId);
}

}  // namespace town
