// The drag-feeding mode: the icon of the dragged good follows the finger, the resident under it
// is tempted, and the release feeds it or sends the good back to the goods widget.
#include "session/modes/DragFeeding.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/CdfDictionary.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "economy/events/CommunityEventManager.h"
#include "economy/wishes/WishTableService.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Identity.h"
#include "gui/screens/KXGUIInventoryHudWidget.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "gui/toolkit/widgets/KXGUIPulseImage.h"
#include "guidance/GuidanceService.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "presentation/KXCamera.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/HardSpendConfirm.h"
#include "session/modes/Playing.h"
#include "session/modes/TemptationPrioritizer.h"
#include "world/behaviours/GoodReturnRequest.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/AbortCommand.h"
#include "world/simulation/commands/OfferFoodCommand.h"
#include "world/simulation/commands/TemptCommand.h"
#include "world/simulation/entities/PropertyBag.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

// Keys of the session mailbox: a release that feeds nobody posts under the first, and each release
// clears the second.
constexpr const char* kGoodReturnRequest = "GoodReturnRequest";
constexpr const char* kOriginalDragEvent = "OriginalDragEvent";

// Residents only count while their state is a temptable one (a negative priority).
bool NotTemptable(const Simulated& simulated) { return simulated.TemptationPriority() >= 0; }

// Returns a reference, so the empty fallback is static; a local string would be gone by the time
// the caller used it. A texture found on the resource is valid only while that resource lives.
const std::string& IconTexture(const Resource* resource) {
    static const std::string none;
    if (!resource || !resource->GetResourceTexture()) return none;
    return *resource->GetResourceTexture();
}

// Null once OnLeave has dropped the HUD, so callers fetch the widget each time and test it.
KXGUIInventoryHudWidget* GoodsWidget(const Session& session) {
    const std::shared_ptr<KXGUIStandardScreen>& hud = session.properties->dragFeedHud;
    return hud ? hud->inventory : nullptr;
}

// Without a game or a simulation the command is dropped silently.
void Send(Session& session, const CommandPtr& command) {
    Game* game = session.TheGame().get();
    if (game && game->simulation) game->simulation->Router().Send(command);
}

GuidanceService* GuidanceOf(const Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    return game ? game->services.guidance.get() : nullptr;
}

}  // namespace

// The handler keeps a raw session pointer, so the session must outlive the HUD that the handler is
// given to.
Session::DragFeeding::DragOutHandler Session::DragFeeding::SwitchToFn(Session& session) {
    Session* const s = &session;
    return [s](int32_t productId, Quen::ZNEvent& touch) { SwitchTo(*s, productId, touch); };
}

// Leaves the good and the touch in the session properties, where OnEnter picks them up, and then
// requests the mode. A product without a resource plays the error sound, is logged and leaves the
// current mode running.
void Session::DragFeeding::SwitchTo(Session& session, int32_t productId,
                                    Quen::ZNEvent& triggeringEvent) {
    const std::shared_ptr<Game>& game = session.TheGame();
    ResourcePtr resource;
    if (game && game->resourceManager) {
        const ResourceTable& resources = game->resourceManager->Resources();
        if (auto found = resources.find(productId); found != resources.end())
            resource = found->second;
    }
    if (!resource) {
        Playing::PlaySound(session, std::string("Error"));
        MVUtils::ErrorLog(Value("Drag feeding: no resource for the dragged product " +
                                std::to_string(productId)));
        return;
    }
    SessionProperties& properties = *session.properties;
    properties.draggedGood = SessionProperties::DraggedGood{productId, std::move(resource)};
    // A copy, because the caller's event may be gone by the time OnEnter places the icon with it.
    properties.carriedUiEvent = std::make_shared<Quen::ZNEvent>(triggeringEvent);
    session.ChangeState("DragFeeding", true);
}

// Relies on SwitchTo having filled draggedGood. The HUD is built before the icon because the icon
// is created as its child.
void Session::DragFeeding::OnEnter(Session& session) {
    SessionProperties& properties = *session.properties;
    Session* const s = &session;
    Playing::PlaySound(session, std::string("grab_wish"));
    if (session.TheCamera) session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());

    std::shared_ptr<KXGUIStandardScreen> hud = KXUIBuilder::MakeAndPushStandardUI(
        s, false, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); }, nullptr,
        nullptr, nullptr, nullptr, nullptr,
        // A second drag cannot start while this one lasts.
        [](int32_t, Quen::ZNEvent&) {},
        // The finger may pass over the HUD: the drag goes on there.
        [this, s](Quen::ZNEvent& touch) {
            KXGUIEvent evt(&touch);
            HandleKXGUIEvent(evt, *s);
        },
        nullptr, nullptr, nullptr, nullptr, false);
    if (hud) hud->SetWendleHudIconVisible();
    properties.dragFeedHud = hud;

    // Dialogs wait until the play mode runs again.
    HardSpendConfirm::PostDialogsWhenNeeded(session);
    if (const std::shared_ptr<Game>& game = session.TheGame(); game && game->communityEventManager)
        game->communityEventManager->DialogNeededCallback = [s] {
            s->AddAsyncResponse("dialogs_to_show", Value(true));
        };

    // Registered under the key that OnLeave removes, so the two must stay paired.
    if (GuidanceService* guidance = GuidanceOf(session)) {
        std::vector<std::shared_ptr<KXGUIScreen>> screens;
        if (hud) screens.push_back(hud);
        guidance->RegisterUiHandler(session, DRAGFEEDING_UI_HANDLER, std::move(screens));
    }

    const std::string& texture = IconTexture(properties.draggedGood.resource.get());
    // The icon is kept between drags, since OnLeave only hides it. A new one is made just when
    // there is none or the old one was destroyed, so the rotation is set once, at creation.
    if ((!icon || icon->IsDestroyed()) && hud) {
        icon = KXGUIPulseImage::Create(hud.get(), texture, platform::Vector2(100.0f, 100.0f), 0.75f,
                                       0.4f, nullptr);
        if (platform::Transform* node = icon->tform()) node->SetLocalRotation(ICON_ANGLE);
    }
    if (!icon) return;
    // A reused icon still shows the good of the previous drag.
    icon->SetTextureFromAtlas(texture);
    // The icon is placed before it is shown, so it does not flash up where the last drag ended.
    // The carried event is then dropped, so a later entry cannot start from an old touch.
    if (properties.carriedUiEvent) SetIconToEventPosition(*properties.carriedUiEvent);
    properties.carriedUiEvent.reset();
    icon->SetVisible(true);
}

void Session::DragFeeding::OnUpdate(Session& session) {
    Playing::StepWorld(session, true);
    if (KXGUIInventoryHudWidget* widget = GoodsWidget(session))
        widget->IncrementDeductionsForTick(session.properties->draggedGood.productId);
}

void Session::DragFeeding::HandleKXGUIEvent(KXGUIEvent& evt, Session& session) {
    switch (evt.type) {
        // A resting finger is handled like a moving one: the world keeps running, so a resident
        // can walk under it or away from it.
        case Quen::ZNEvent::TOUCH_STAY:
        case Quen::ZNEvent::TOUCH_MOVE:
            Moved(session, evt);
            break;
        case Quen::ZNEvent::TOUCH_END:
        // A cancelled touch counts as a release and can still feed the tempted resident.
        case Quen::ZNEvent::TOUCH_CANCEL:
            Released(session);
            break;
        default:
            break;
    }
}

// Works in two steps: a candidate no longer under the point is let go, then a new one is sought if
// there is none. A resident still under the point therefore keeps its place even if another would
// rank higher, and one move can both drop a candidate and tempt the next.
void Session::DragFeeding::Moved(Session& session, const Quen::ZNEvent& evt) {
    SessionProperties& properties = *session.properties;
    SetIconToEventPosition(evt);
    Game* game = session.TheGame().get();
    if (!game || !game->simulation || !session.TheCamera) return;
    const platform::Vector2 point = TestedPoint(evt);
    platform::Ray ray;
    if (properties.candidateSimulated &&
        !FindAlreadySelected(NotTemptable, *game->simulation, *session.TheCamera, point, ray,
                             properties.candidateSimulated.get()))
        CancelTempt(session);
    if (properties.candidateSimulated) return;
    TemptationPrioritizer prioritizer(session.TheCamera->SceneCamera());
    if (Simulated* best = FindBestSimulatedUnderPoint(prioritizer, NotTemptable, *game->simulation,
                                                      *session.TheCamera, point, ray))
        Tempt(*best, session);
}

// Tries the feeding first. If it fails, a return request is posted with the icon's position, or a
// default position without an icon. Both outcomes end in play.
void Session::DragFeeding::Released(Session& session) {
    if (!TryFeedTempted(session)) {
        const int32_t productId = session.properties->draggedGood.productId;
        const std::string& texture = IconTexture(session.properties->draggedGood.resource.get());
        const platform::Vector2 from = icon ? icon->GetScreenPosition() : platform::Vector2();
        // Built before the state change, while draggedGood still names the product; OnLeave clears
        // it.
        session.AddAsyncResponse(
            kGoodReturnRequest,
            Value::FromObject(std::make_shared<GoodReturnRequest>(from, productId, texture)));
        Playing::PlaySound(session, std::string("FailDragFeed"));
    }
    session.ChangeState("Playing", true);
    // Reading the mailbox takes the entry out, so the result is ignored on purpose: no old drag
    // event is left for a later reader.
    session.CheckAsyncRequest(kOriginalDragEvent);
}

// The widget is tidied before dragFeedHud is reset, because it is reached through that pointer. A
// candidate is still set here if the drag ended without an offer, and its temptation is aborted.
void Session::DragFeeding::OnLeave(Session& session) {
    SessionProperties& properties = *session.properties;
    if (KXGUIInventoryHudWidget* widget = GoodsWidget(session)) widget->Tidy();
    if (GuidanceService* guidance = GuidanceOf(session))
        guidance->RemoveHandler(DRAGFEEDING_UI_HANDLER);
    properties.dragFeedHud.reset();
    properties.draggedGood = SessionProperties::DraggedGood{};
    if (properties.candidateSimulated) CancelTempt(session);
    if (icon && !icon->IsDestroyed()) icon->SetVisible(false);
}

// Touch and screen coordinates count y from opposite edges. On a screen 1000 high, a touch at y
// 300 becomes 700 before the finger offset is added.
void Session::DragFeeding::SetIconToEventPosition(const Quen::ZNEvent& evt) {
    if (!icon || icon->IsDestroyed()) return;
    const float height = static_cast<float>(platform::Screen::height());
    icon->SetScreenPosition(platform::Vector2(evt.position.x, height - evt.position.y) +
                            FINGER_OFFSET);
}

// Stays in touch coordinates, where the y offset has to be subtracted to match the icon. With an
// offset y of 50 and a touch at 300 on a screen 1000 high, the tested y is 250 and the icon's is
// 750, which is the same height.
platform::Vector2 Session::DragFeeding::TestedPoint(const Quen::ZNEvent& evt) {
    return evt.position - FINGER_OFFSET;
}

// The candidate is held as a shared pointer, so it stays valid between touches even if the world
// lets go of it.
void Session::DragFeeding::Tempt(Simulated& simulated, Session& session) {
    SessionProperties& properties = *session.properties;
    properties.candidateSimulated = simulated.shared_from_this();
    Send(session,
         TemptCommand::Create(Identity::Null(), simulated.Id(), properties.draggedGood.productId));
    // The icon pulses only for a resident with a hunger resource; other candidates are tempted
    // without it.
    const bool wishesForFood = simulated.HasEntity<ResidentEntity>() &&
                               simulated.GetEntity<ResidentEntity>()->HungerResourceId();
    if (wishesForFood && icon && icon->Pulser()) icon->Pulser()->PulseStartLoop();
}

// The abort is sent before the pointer is reset because it needs the candidate's identity. Without
// a candidate nothing is sent, but the pulse is still stopped.
void Session::DragFeeding::CancelTempt(Session& session) {
    SessionProperties& properties = *session.properties;
    if (properties.candidateSimulated)
        Send(session, AbortCommand::Create(Identity::Null(), properties.candidateSimulated->Id()));
    properties.candidateSimulated.reset();
    if (icon && !icon->IsDestroyed() && icon->Pulser()) icon->Pulser()->PulseStopLoop();
}

// True only when an offer was sent. No candidate or a forbidden product gives false, and Released
// then sends the good back.
bool Session::DragFeeding::TryFeedTempted(Session& session) {
    SessionProperties& properties = *session.properties;
    const std::shared_ptr<Simulated> tempted = properties.candidateSimulated;
    if (!tempted) return false;
    const int32_t productId = properties.draggedGood.productId;
    Game* game = session.TheGame().get();
    const WishTableService* wishTables = game ? game->services.wishTables.get() : nullptr;
    const std::optional<int32_t> forbiddenDid =
        PropertyBag::GetNullable<int32_t>(tempted->Invariable(), ResidentEntity::FORBIDDEN_ITEM_ID);
    // Without a forbidden id, a wish table service or a matching table, no product is refused.
    const WishTableService::WishTablePtr forbidden =
        forbiddenDid && wishTables ? wishTables->GetWishTable(*forbiddenDid) : nullptr;
    // It stays the tempted one: leaving the mode aborts it once more.
    if (forbidden &&
        forbidden->Where([productId](const int32_t& id) { return id == productId; }, true)
                ->Count() > 0) {
        Send(session, AbortCommand::Create(Identity::Null(), tempted->Id()));
        return false;
    }
    Send(session, OfferFoodCommand::Create(Identity::Null(), tempted->Id(), productId));
    // Cleared so that OnLeave finds no candidate and sends no abort after the offer.
    properties.candidateSimulated.reset();
    return true;
}

}  // namespace town
