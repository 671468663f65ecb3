// The play mode's frame: the world and the timed managers, then the requests posted to the
// session's mailbox, each looked up once in a fixed order.
#include <memory>
#include <string>

#include "economy/events/CommunityEventManager.h"
#include "economy/rewards/ItemDropManager.h"
#include "economy/treasure/TreasureManager.h"
#include "foundation/Exception.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "platform/engine/Engine.h"
#include "quests/MicroEventManager.h"
#include "quests/QuestManager.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/BaseTransitionBinding.h"
#include "session/modes/Playing.h"
#include "world/behaviours/GoodReturnRequest.h"
#include "world/behaviours/GoodToSimulatedDeliveryRequest.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/Entity.h"

namespace town {

namespace {

// The keys, made once: a frame looks each up and must not build its text anew.
const std::string kRequestInterface = "RequestEntityInterface";
const std::string kIgnoreRush = "ignore_request_rush_sim";
const std::string kRequestRush = "request_rush_sim";
const std::string kShowGoods = "ShowInventoryHudWidget";
const std::string kMockClick = "mock_click_sessionaction";
const std::string kPulseError = "PulseResourceError";
const std::string kDelivery = "GoodDeliveryRequest";
const std::string kReturn = "GoodReturnRequest";
const std::string kDialogsToShow = "dialogs_to_show";

// The object posted under the key, taken; null when nothing waits. Anything else under a typed
// key breaks the posters' contract.
template <class T>
std::shared_ptr<T> TakeTyped(Session& session, const std::string& key) {
    const Value value = session.CheckAsyncRequest(key);
    if (value.IsNull()) return nullptr;
    std::shared_ptr<T> object = value.AsObject<T>();
    if (!object)
        throw InvalidCastException("Unable to cast the value of type '" +
                                   std::string(value.KindName()) + "' posted under \"" + key +
                                   "\" to the type it must hold.");
    return object;
}

// A persisting flag, read where it stays; false when none was posted.
bool PeekFlag(Session& session, const std::string& key) {
    const Value value = session.PeekAsyncRequest(key);
    return !value.IsNull() && value.AsBool();
}

// A world object asking for its window: selected, and its transition applied.
void OpenInterface(Session& session, Simulated& asking) {
    const std::shared_ptr<BaseTransitionBinding>& transition =
        asking.InteractionState().SelectedTransition();
    if (!transition) return;
    Session::Playing::PlaySound(session, asking.Entity()->SoundOnSelect());
    if (session.TheGame()) session.TheGame()->selected = &asking;
    transition->Apply(session);
}

void ServeHudRequests(Session& session, KXGUIStandardScreen* hud) {
    const Value pulse = session.CheckAsyncRequest(kPulseError);
    if (!pulse.IsNull()) {
        const int32_t resourceId = pulse.AsInt32();
        if (hud) hud->TryPulseResourceError(resourceId);
    }
    if (auto delivery = TakeTyped<GoodToSimulatedDeliveryRequest>(session, kDelivery))
        if (hud) hud->DeliverGood(std::move(delivery));
    if (auto goodReturn = TakeTyped<GoodReturnRequest>(session, kReturn))
        if (hud) hud->ReturnGood(std::move(goodReturn));
}

}  // namespace

void Session::Playing::StepWorld(Session& session, bool advanceDropTimers) {
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game) return;
    if (game->simulation) game->simulation->OnUpdate(session);
    if (game->microEventManager) {
        const platform::Engine* engine = platform::Engine::Current();
        game->microEventManager->OnUpdate(*game, engine ? engine->time() : 0.0);
    }
    if (game->dropManager && game->simulation)
        game->dropManager->OnUpdate(session, game->simulation->TheCamera(), advanceDropTimers);
}

void Session::Playing::StepTownBehindMenu(Session& session) {
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game) return;
    if (game->simulation) game->simulation->OnUpdate(session);
    if (game->communityEventManager) game->communityEventManager->OnUpdate(session);
    if (game->microEventManager) {
        const platform::Engine* engine = platform::Engine::Current();
        game->microEventManager->OnUpdate(*game, engine ? engine->time() : 0.0);
    }
}

void Session::Playing::OnUpdate(Session& session) {
    StepWorld(session, true);
    const std::shared_ptr<Game> game = session.TheGame();
    if (game) {
        if (game->questManager && !InFriendsGame()) game->questManager->OnUpdate(*game);
        if (game->treasureManager) game->treasureManager->OnUpdate(session);
        if (game->communityEventManager) game->communityEventManager->OnUpdate(session);
    }
    ServeMailbox(session);
}

void Session::Playing::ServeMailbox(Session& session) {
    SessionProperties& properties = *session.properties;
    if (auto asking = TakeTyped<Simulated>(session, kRequestInterface))
        OpenInterface(session, *asking);
    // The flag stays where it is: whoever posted it takes it away.
    if (!PeekFlag(session, kIgnoreRush)) {
        if (auto rushing = TakeTyped<Simulated>(session, kRequestRush))
            ConfirmRush(session, rushing);
    }
    if (!session.CheckAsyncRequest(kShowGoods).IsNull() && properties.playingHud)
        properties.playingHud->ShowInventoryWidget();
    if (auto mocked = TakeTyped<Simulated>(session, kMockClick))
        SimulatedClick(mocked.get(), session);
    if (properties.queuedClickedSim) {
        // Taken first: the click may queue the next one.
        const std::shared_ptr<Simulated> queued = std::move(properties.queuedClickedSim);
        properties.queuedClickedSim.reset();
        SimulatedClick(queued.get(), session);
    }
    ServeHudRequests(session, properties.playingHud.get());
    if (PeekFlag(session, kDialogsToShow)) session.ChangeState("ShowingDialog", true);
}

}  // namespace town
