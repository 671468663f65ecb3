// The play mode's touches on the world: a tap queues a click for the next frame, a drag pans
// and never clicks, a long press picks a building up, a tap on a food bubble offers the food.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/rewards/ItemDropManager.h"
#include "foundation/Exception.h"
#include "gamestate/Game.h"
#include "gamestate/Identity.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "platform/engine/Ray.h"
#include "presentation/IDisplayController.h"
#include "presentation/KXCamera.h"
#include "session/SessionPrioritizer.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/Playing.h"
#include "session/modes/SelectionPrioritizer.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSlot.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/OfferFoodCommand.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

// TouchBegan posts under this key and TouchEnded takes from it, so both ends of a touch must use
// the same text.
constexpr const char* kPurchaseSlotKey = "clear_purchase_on_movement";

// The objects under the touch, nearest first, with the best of them to select and the ray.
struct UnderTouch {
    // Plain pointers that own nothing: an UnderTouch serves one event handler and is not kept for
    // the next event. What must outlive the event goes into touchingSim as a shared pointer.
    std::vector<Simulated*> objects;
    Simulated* best = nullptr;
    platform::Ray ray;

    // Null counts as not under the touch, so callers may pass touchingSim.get() without checking
    // it first.
    bool Includes(const Simulated* simulated) const {
        return simulated != nullptr &&
               std::find(objects.begin(), objects.end(), simulated) != objects.end();
    }
};

// Without a game, a simulation or a camera the result is empty: no objects, a null best and a ray
// nothing has filled in.
UnderTouch FindUnderTouch(Session& session, platform::Vector2 screenPosition) {
    UnderTouch found;
    Game* game = session.TheGame().get();
    if (game == nullptr || !game->simulation || !session.TheCamera) return found;
    // The call fills found.ray as well as returning the objects, and the handlers test that same
    // ray against drops, terrain slots and bubbles.
    found.objects = Session::FindSimulatedsUnderPoint(
        nullptr, *game->simulation, *session.TheCamera, screenPosition, found.ray);
    Session::SelectionPrioritizer prioritizer(session.TheCamera->SceneCamera());
    // The choice follows SelectionPrioritizer::Compare rather than the order of the list. With
    // priorities 2, 1 and 1 from front to back, the first object loses and the nearer of the two
    // 1s is selected.
    for (Simulated* candidate : found.objects) prioritizer.SelectBest(*candidate);
    found.best = prioritizer.Best();
    return found;
}

// The slot sign posted by the touch's beginning, taken; null when none waits.
TerrainSlotPtr TakePurchaseSlot(Session& session) {
    // Looking the slot up also takes it out of the mailbox, so one touch beginning can serve one
    // touch end at most.
    const Value posted = session.CheckAsyncRequest(kPurchaseSlotKey);
    if (posted.IsNull()) return nullptr;
    TerrainSlotPtr slot = posted.AsObject<TerrainSlot>();
    // Something was posted, but not a slot. That breaks the contract of the key, so it throws
    // instead of passing for an empty mailbox.
    if (!slot)
        throw InvalidCastException(std::string("Unable to cast the value of type '") +
                                   posted.KindName() + "' posted under \"" + kPurchaseSlotKey +
                                   "\" to a terrain slot.");
    return slot;
}

// The touched resident's thought bubble, when the touch began on it.
std::shared_ptr<IDisplayController> TappedBubble(Simulated& best, const platform::Ray& ray) {
    // Only residents get past this line, and TapOn relies on it: it reads the ResidentEntity
    // without a check once a bubble is recorded.
    if (!best.HasEntity<ResidentEntity>()) return nullptr;
    const std::shared_ptr<IDisplayController>& bubble = best.ThoughtDisplayController();
    if (!bubble || !bubble->Visible() || !bubble->Intersects(ray)) return nullptr;
    return bubble;
}

}  // namespace

// Handles one touch in steps spread over several events. What the steps share is draggingCamera,
// touchingSim, tappedDisplayController and the slot in the mailbox: the beginning fills them, a
// move marks the drag, and the end or a hold acts on them.
void Session::Playing::HandleKXGUIEvent(KXGUIEvent& evt, Session& session) {
    SessionProperties& properties = *session.properties;
    if (properties.playingHud) properties.playingHud->EnableUI(true);
    if (session.TheCamera) session.TheCamera->SetEnableUserInput(true, false, platform::Vector3());
    switch (evt.type) {
        case Quen::ZNEvent::TOUCH_BEGIN:
            TouchBegan(session, evt);
            break;
        // A single move event is enough to make the touch a drag; no distance is measured here.
        // The flag holds until the touch ends or the next one begins.
        case Quen::ZNEvent::TOUCH_MOVE:
            draggingCamera = true;
            break;
        case Quen::ZNEvent::TOUCH_END:
            TouchEnded(session, evt);
            break;
        case Quen::ZNEvent::HOLD:
            Held(session, evt);
            break;
        // An event of another type abandons the touch, so neither the pressed object nor its
        // bubble can be acted on later.
        default:
            CleanupTouchingSim(session);
            CleanupTouchingBubble(session);
            break;
    }
}

// Records what the touch landed on without acting on it, since it may still turn into a drag or a
// hold. The drops come first, then the terrain slot is looked up and the best object is pressed.
void Session::Playing::TouchBegan(Session& session, KXGUIEvent& evt) {
    SessionProperties& properties = *session.properties;
    draggingCamera = false;
    const UnderTouch under = FindUnderTouch(session, evt.position);
    Game* game = session.TheGame().get();
    // A drop that takes the tap uses up the whole beginning: no object is pressed, no slot is
    // posted and no tap effect is played.
    if (game && game->dropManager && game->dropManager->ProcessTap(session, under.ray)) return;
    TerrainSlotPtr slot;
    if (game && game->terrain) slot = game->terrain->CheckTap(under.ray, *game);
    if (under.best) {
        if (std::shared_ptr<IDisplayController> bubble = TappedBubble(*under.best, under.ray))
            properties.tappedDisplayController = std::move(bubble);
        // The shared pointer keeps the object alive until the touch is over, even if the world
        // removes it in between.
        properties.touchingSim = under.best->shared_from_this();
        under.best->BounceStart();
    }
    properties.moveDragStart = evt.position;
    if (session.TheCamera)
        session.PlayTapParticleEffect(session.TheCamera->ScreenPointToWorldPoint(
            game ? game->terrain.get() : nullptr, evt.position));
    if (slot) {
        // Takes away a slot left by an earlier touch that never claimed it, so that the end finds
        // the one posted next.
        session.CheckAsyncRequest(kPurchaseSlotKey);
        session.AddAsyncResponse(kPurchaseSlotKey, Value::FromObject(slot));
    }
}

// Without a drag, a terrain slot goes before the pressed object, and an object counts only if the
// finger is still over it.
void Session::Playing::TouchEnded(Session& session, KXGUIEvent& evt) {
    SessionProperties& properties = *session.properties;
    const UnderTouch under = FindUnderTouch(session, evt.position);
    if (draggingCamera) {
        // A drag pans the camera: the pressed object only springs back.
        Simulated* touching = properties.touchingSim.get();
        if (touching && touching->DisplayController() && touching->DisplayController()->Transform())
            touching->AnimateScaleAndFlip(platform::Vector3(1.0f, 1.0f, 1.0f));
    } else {
        Game* game = session.TheGame().get();
        // The slot is taken whether or not the tap goes through, so it cannot leak into a later
        // touch. ProcessTap then runs only if the touch also began on a slot.
        const TerrainSlotPtr slot = TakePurchaseSlot(session);
        if (slot && game && game->terrain && game->terrain->ProcessTap(under.ray, *game)) {
            session.ChangeState("Expansion", true);
            return;
        }
        // The pressed object need not be the best one any more; being anywhere under the finger is
        // enough. Sliding off it before letting go cancels the tap.
        if (under.Includes(properties.touchingSim.get())) TapOn(session, *properties.touchingSim);
        CleanupTouchingSim(session);
    }
    CleanupTouchingBubble(session);
    draggingCamera = false;
}

// Either queues a click or feeds the resident. Without a recorded bubble, with an "acceptable"
// object or with a "task_collect" bubble it is a plain click; otherwise the tap is meant for the
// food.
void Session::Playing::TapOn(Session& session, Simulated& touching) {
    SessionProperties& properties = *session.properties;
    const std::shared_ptr<IDisplayController>& bubble = properties.tappedDisplayController;
    if (!bubble || touching.GetDisplayState() == std::optional<std::string>("acceptable") ||
        bubble->GetDisplayState() == std::optional<std::string>("task_collect")) {
        // Only queued here: ServeMailbox runs the click in the next frame's update, outside the
        // touch event.
        properties.queuedClickedSim = touching.shared_from_this();
        return;
    }
    // A tap on the bubble offers the wished food straight away.
    const std::optional<int32_t> wish = touching.GetEntity<ResidentEntity>()->HungerResourceId();
    Game* game = session.TheGame().get();
    if (wish && game && game->simulation)
        game->simulation->Router().Send(
            OfferFoodCommand::Create(Identity::Null(), touching.Id(), *wish));
}

void Session::Playing::Held(Session& session, KXGUIEvent& evt) {
    SessionProperties& properties = *session.properties;
    const UnderTouch under = FindUnderTouch(session, evt.position);
    Simulated* touching = properties.touchingSim.get();
    if (touching == nullptr) return;
    // The press bounce ends before the check below, so it stops even when the finger has slid off
    // the object.
    touching->BounceEnd();
    // Another object may have moved in front since the press. The pressed one is still picked up
    // as long as it lies somewhere under the finger.
    if (under.best != touching && !under.Includes(touching)) return;
    session.AddAsyncResponse("override_drag", Value(true));
    TryGrabSimulated(session, *touching, evt);
}

}  // namespace town
