// The inventory mode's visit: the HUD and the dialog on entry, the close, take-out and movie
// actions, the frame and leaving.
#include "session/modes/Inventory.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "content/KXInventoryItem.h"
#include "economy/rewards/ItemDropManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/inventory/KXGUIInventoryScreen.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUISlottedScrollableDialog.h"
#include "guidance/GuidanceService.h"
#include "platform/services/FileSystem.h"
#include "presentation/KXCamera.h"
#include "session/AndroidBack.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/DragFeeding.h"
#include "session/modes/ModeStep.h"
#include "session/modes/Playing.h"
#include "world/grid/Terrain.h"
#include "world/simulation/BuildingAction.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/Entity.h"

namespace town {

namespace {

// The HUD buttons this mode switches: a button of another kind is a broken HUD template.
void EnableHudButton(KXGUIStandardScreen& hud, const char* name, bool enabled) {
    // A HUD without this element is accepted and left alone; only an element of the wrong type
    // throws.
    std::shared_ptr<KXGUIElement> element = hud.FindChild(name);
    if (!element) return;
    auto* button = dynamic_cast<KXGUIButton*>(element.get());
    if (!button) throw InvalidCastException(std::string("HUD element is no button: ") + name);
    button->SetButtonEnabled(enabled);
}

// The ground point under the middle of the view; the ray's origin when it meets no ground.
platform::Vector3 GroundAtViewCentre(const Session& session) {
    // Without a camera there is no view to measure, so the caller gets a default-built vector as
    // the position.
    if (!session.TheCamera) return platform::Vector3();
    const platform::Ray ray =
        session.TheCamera->ScreenPointToRay(session.TheCamera->ScreenCenter());
    platform::Vector3 ground;
    if (!Terrain::ComputeIntersection(ray, ground)) ground = ray.origin;
    return ground;
}

}  // namespace

// Builds the visit in order: sound and wipe, the frozen picture, the HUD, the dialog on top of it,
// then guidance over both screens. OnLeave undoes the guidance handler, the HUD changes and the
// frozen picture, so a new step here may need its counterpart there.
void Session::Inventory::OnEnter(Session& session) {
    SessionProperties& properties = *session.properties;
    const std::shared_ptr<Game> game = session.TheGame();
    if (game && game->dropManager) game->dropManager->MarkForClearCurrentDrops();
    Playing::PlaySound(session, std::string("OpenMenu"));
    session.PlayBubbleScreenSwipeEffect();
    if (session.TheCamera) {
        session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
        session.TheCamera->TurnOnScreenBuffer();
    }

    // The callbacks run long after this call has returned, so they hold the session by pointer.
    // Those that capture this also need the mode object to live as long as the HUD and the dialog
    // can call them.
    Session* const s = &session;
    properties.inventoryHud = KXUIBuilder::MakeAndPushStandardUI(
        s, false, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); },
        [s] {
            // Posted before the state change, so the value is already in the mailbox when
            // "Shopping" is entered.
            s->AddAsyncResponse("store_open_type", Value(std::string("store_open_button")));
            s->ChangeState("Shopping", true);
        },
        [this, s] { Close(*s); }, [s] { s->ChangeState("Options", true); },
        [s] { s->ChangeState("Editing", true); }, nullptr, DragFeeding::SwitchToFn(session),
        nullptr, [] {}, [] {}, nullptr, nullptr, false);
    if (properties.inventoryHud) {
        // The non-essential elements are hidden first; the three buttons are then switched one by
        // one, leaving "inventory" usable while the store and community event buttons are off.
        properties.inventoryHud->SetVisibleNonEssentialElements(false, true);
        EnableHudButton(*properties.inventoryHud, "inventory", true);
        EnableHudButton(*properties.inventoryHud, "marketplace", false);
        EnableHudButton(*properties.inventoryHud, "community_event", false);
    }

    // Registered before the dialog is made, so a report sent during its creation is not missed.
    // The event is static and shared by the dialogs of that class, and the listener is keyed by
    // this mode so that it can be found again for removal.
    KXGUISlottedScrollableDialog::OnSafeToClose.AddListener(
        EventDispatcher<>::ListenerType::Keyed(this, [this] { InventoryLoadingFinished(); }));
    std::shared_ptr<KXGUIInventoryScreen> dialog = KXUIBuilder::MakeAndPushInventoryDialog(
        s, game ? game->entities.get() : nullptr, session.TheSoundEffectManager,
        [this, s] { Close(*s); }, [s](KXInventoryItem* item) { TakeOutBuilding(*s, item); },
        [s](KXInventoryItem* item) { PlayMovie(*s, item); });

    ModeStep::HoldDialogsForPlay(session);

    // Guidance is given just the screens that exist, the HUD before the dialog. The handler is
    // registered under a fixed name, and OnLeave removes it by that same name.
    if (GuidanceService* guidance = game ? game->services.guidance.get() : nullptr) {
        std::vector<std::shared_ptr<KXGUIScreen>> screens;
        if (properties.inventoryHud)
            screens.push_back(KXUIBuilder::HudScreen(properties.inventoryHud));
        if (dialog) screens.push_back(dialog);
        guidance->RegisterUiHandler(session, INVENTORY_UI_HANDLER, std::move(screens));
        guidance->EnableSimulationHandler(session, true);
    }
}

void Session::Inventory::OnLeave(Session& session) {
    SessionProperties& properties = *session.properties;
    Playing::PlaySound(session, std::string("CloseMenu"));
    const std::shared_ptr<Game>& game = session.TheGame();
    if (GuidanceService* guidance = game ? game->services.guidance.get() : nullptr)
        guidance->RemoveHandler(INVENTORY_UI_HANDLER);
    // The hidden elements are shown again before the pointer is dropped, because afterwards this
    // mode has no handle on the HUD.
    if (properties.inventoryHud) properties.inventoryHud->SetVisibleNonEssentialElements(true);
    properties.inventoryHud.reset();
    if (session.TheCamera) session.TheCamera->TurnOffScreenBuffer();
}

// The simulation advances although the player sees the picture frozen by TurnOnScreenBuffer in
// OnEnter.
void Session::Inventory::OnUpdate(Session& session) { ModeStep::StepWorld(session, true); }

void Session::Inventory::HandleKXGUIEvent(KXGUIEvent& event, Session& session) {
    (void)event;
    (void)session;
}

void Session::Inventory::InventoryLoadingFinished() {
    didFinishInitialization = true;
    // The listener is matched by its key, so the empty function here merely fills the parameter.
    // Once removed, later reports no longer reach this mode until OnEnter registers it again.
    KXGUISlottedScrollableDialog::OnSafeToClose.RemoveListener(
        EventDispatcher<>::ListenerType::Keyed(this, [] {}));
}

// The loading test stands before everything else: a tap that comes too early must neither pop the
// back entry nor use up "FromEdit".
void Session::Inventory::Close(Session& session) {
    if (!didFinishInitialization) return;
    if (AndroidBack* back = AndroidBack::CurrentInstance()) back->pop();
    // Reading the flag also removes it, so a later visit from play is not sent to "Editing" by a
    // stale value. A missing flag or one that is no bool leads to "Playing".
    const Value fromEdit = session.CheckAsyncRequest("FromEdit");
    session.ChangeState(fromEdit.IsBool() && fromEdit.AsBool() ? "Editing" : "Playing", true);
}

// Moves a building from the inventory into the simulation, selects it and hands over to the
// placing mode. The mailbox tells that mode where the building came from and what was stored with
// it.
void Session::Inventory::TakeOutBuilding(Session& session, KXInventoryItem* item) {
    const std::shared_ptr<Game>& game = session.TheGame();
    // Everything needed later is tested before RemoveEntity, since that call already changes the
    // inventory.
    if (!item || !item->entity || !game || !game->inventory || !game->simulation) return;
    // RemoveEntity fills this in when the building was stored together with others; it stays empty
    // otherwise.
    std::optional<PlayerInventory::AssociatedEntities> associated;
    const EntityPtr entity = game->inventory->RemoveEntity(item->entity->Id(), associated);
    // A second tap on a slot whose building already left finds nothing to take.
    if (!entity) return;
    Simulation& world = *game->simulation;
    const platform::Vector3 ground = GroundAtViewCentre(session);
    // The new object starts in the replacing action, or with a null action when the action table
    // has not been set up.
    Simulated::StateAction* replacing =
        EntityManager::BuildingActions
            ? EntityManager::BuildingActions->at(BuildingAction::REPLACING).get()
            : nullptr;
    std::shared_ptr<Simulated> created =
        world.CreateSimulated(entity, replacing, platform::Vector2(ground.x, ground.y));
    if (!created) return;
    created->Warp(created->Position(), world);
    // The selection and both mailbox values are set before ChangeState, so they are in place when
    // the placing mode is entered.
    game->selected = created.get();
    created->SetVisible(true);
    session.AddAsyncResponse(FROM_INVENTORY, Value(true));
    // A building without associated entities posts a null value here, so a reader has to test for
    // null before asking for the object.
    session.AddAsyncResponse(
        ASSOCIATED_ENTITIES,
        associated ? Value::FromObject(std::make_shared<PlayerInventory::AssociatedEntities>(
                         std::move(*associated)))
                   : Value());
    session.ChangeState("MoveBuildingInPlacement", true);
}

// Inventory items without a movie are ignored. The state name passed along with the movie is the
// mode to come back to.
void Session::Inventory::PlayMovie(Session& session, KXInventoryItem* item) {
    if (!item || !item->movieFileName) return;
    // The NUL test is separate because a std::string may hold such a byte while C file functions
    // stop reading at it: the name checked and the name opened could then differ. An empty name is
    // refused as well.
    const std::string& movie = *item->movieFileName;
    // The file name comes from content: it may only name something inside the asset root.
    if (movie.empty() || movie.find('\0') != std::string::npos ||
        !platform::FileSystem::IsSafeRelativePath(movie)) {
        MVUtils::ErrorLog("Inventory movie refused, it leaves the asset root: " + movie);
        return;
    }
    session.PlayMovie(movie, "Inventory");
}

}  // namespace town
