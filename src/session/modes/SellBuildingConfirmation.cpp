/*
 * Asks the player to confirm a sale, or tells why it is refused, and carries the sale out. Setup
 * takes the object, the error and the edit flag from the session's mailbox and builds one of two
 * dialogs, whose buttons lead to SellSimulated or back to the move. SellSimulated treats debris,
 * an unpaid store placement and an owned building differently. For an owned building the order
 * matters: whatever is read from it must be read before it leaves the world. The world keeps
 * running behind the dialog, but touches do not reach it.
 */
#include "session/modes/SellBuildingConfirmation.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Catalog.h"
#include "content/Cost.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/swarm/SwarmManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/SellAction.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/localization/Language.h"
#include "presentation/KXCamera.h"
#include "services/analytics/KXAnalytics.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/MoveBuilding.h"
#include "session/modes/Playing.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSlot.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/DebrisEntity.h"
#include "world/simulation/entities/Entity.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

// The next mode after a sale: the play mode for an inventory or store placement, else the edit
// mode. A posted inventory flag stays posted.
std::string AfterSale(Session& session) {
    // The lookup takes the flag out of the mailbox, so it is posted again below for whoever reads
    // it next.
    const Value fromInventory = session.CheckAsyncRequest("FromInventory");
    bool cameFromInventory = false;
    if (!fromInventory.IsNull()) {
        cameFromInventory = fromInventory.IsBool() && fromInventory.AsBool();
        session.AddAsyncResponse("FromInventory", fromInventory, false);
    }
    // The condition is the whole "or": either origin gives "Playing", and "Editing" is left for an
    // object that already stood in the town.
    return cameFromInventory || session.properties->cameFromMarketplace ? "Playing" : "Editing";
}

// A debris object leaves its expansion slot's list and the world; nothing is paid or recorded.
void RemoveDebris(Session& session, Simulation& world, Simulated& debris) {
    // The slot's list and the world each hold the debris, so it is removed from both. Debris
    // without an expansion id, or whose slot is not found, only leaves the world.
    const std::optional<int32_t> slotId = debris.GetEntity<DebrisEntity>()->ExpansionId();
    if (slotId && world.Terrain()) {
        const auto& slots = world.Terrain()->ExpansionSlots();
        if (const auto found = slots.find(*slotId); found != slots.end() && found->second) {
            std::vector<TerrainSlotObject>& list = found->second->debris;
            // Entries without an id stay. From a list of A, B and C, with B the debris, A and C
            // remain in their order.
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const TerrainSlotObject& entry) {
                                          return entry.id && *entry.id == debris.Id();
                                      }),
                       list.end());
        }
    }
    debris.SetFootprint(&world, false);
    world.RemoveSimulated(debris);
    const std::string next = AfterSale(session);
    session.TheGame()->selected = nullptr;
    session.ChangeState(next, true);
}

// Only an edit move of an object that stood in the town holds obstacle flags, at the place
// where the move began; a store or inventory placement has set none yet.
void ClearHeldObstacles(Session& session, Simulation& world, Simulated& building) {
    Session::SessionProperties& properties = *session.properties;
    if (!world.Terrain() || properties.cameFromMarketplace ||
        Session::MoveBuilding::WasFromInventory(session))
        return;
    // Without a recorded start the object counts as not moved, and the offset below is zero.
    const platform::Vector2 start =
        properties.preMovePositionSet ? properties.preMovePosition : building.Position();
    // The object's box is at its present place and is shifted back to the start. If the move began
    // at (7, 4) and the object is now at (10, 4), the offset is (-3, 0).
    const AlignedBox old = building.Box().OffsetByVector(start - building.Position());
    Session::MoveBuilding::ClearOldBox(session, building);
    world.ResetAllAffectedPaths(old);
}

// Gives only the first entry of the price, for the analytics. A missing or empty price gives 0.
int32_t FirstAmount(const CostPtr& price) {
    if (!price || !price->ResourceAmounts() || price->ResourceAmounts()->empty()) return 0;
    return price->ResourceAmounts()->begin()->second;
}

}  // namespace

void Session::SellBuildingConfirmation::OnEnter(Session& session) {
    Setup(session);
    if (session.TheCamera) session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
}

// Only the world, the micro events and the drops go on, with the drop timers not advanced. The
// mailbox is not served, so requests posted meanwhile wait for the play mode.
void Session::SellBuildingConfirmation::OnUpdate(Session& session) {
    Playing::StepWorld(session, false);
}

// Touches that the dialog passes on end here, so the town behind it cannot be tapped or dragged.
void Session::SellBuildingConfirmation::HandleKXGUIEvent(KXGUIEvent&, Session&) {}

void Session::SellBuildingConfirmation::BackToMove(Session& session, bool inEdit) {
    Playing::PlaySound(session, std::string("CloseMenu"));
    session.ChangeState(inEdit ? "MoveBuildingInEdit" : "MoveBuildingInPlacement", true);
}

void Session::SellBuildingConfirmation::Setup(Session& session) {
    // All three requests are taken before any of them is judged, so an early return leaves nothing
    // behind for the next sale.
    const Value error = session.CheckAsyncRequest("sell_error");
    const std::shared_ptr<Simulated> toSell =
        session.CheckAsyncRequest("to_sell").AsObject<Simulated>();
    const Value edit = session.CheckAsyncRequest("in_state_move_in_edit");
    const bool inEdit = edit.IsBool() && edit.AsBool();
    Session* const s = &session;
    if (!toSell) {
        MVUtils::ErrorLog(Value("Session.SellBuildingConfirmation.Setup - nothing posted to sell"));
        BackToMove(session, inEdit);
        return;
    }
    auto handler = [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); };
    const std::shared_ptr<Game>& game = session.TheGame();
    // An error that is missing or is not a string counts as no error and leads to the
    // confirmation. Any other text is a language key, shown as the reason for the refusal.
    const std::string reason = error.IsString() ? error.AsString() : std::string();
    if (reason.empty()) {
        const CostPtr price = game && game->catalog
                                  ? game->catalog->GetSellCost(toSell->Entity()->DefinitionId())
                                  : nullptr;
        KXUIBuilder::Resources shown;
        // A price can only have come from a game's catalog, so game needs no check of its own
        // here. Without a price the dialog opens with no resources shown.
        if (price && price->ResourceAmounts() && game->resourceManager)
            for (const auto& [texture, amount] :
                 Cost::DisplayDictionary(*price->ResourceAmounts(), *game->resourceManager))
                shown.emplace_back(texture, amount);
        Playing::PlaySound(session, std::string("OpenMenu"));
        // The closures keep the object alive; a sale that removed it leaves them unused.
        KXUIBuilder::MakeAndPushConfirmationDialog(
            s, handler, Language::Get("!!SELL_CONFIRMATION_TITLE"),
            Language::Get("!!SELL_CONFIRMATION_MESSAGE"), Language::Get("!!PREFAB_OK"),
            Language::Get("!!PREFAB_NEVERMIND"), shown, [s, toSell] { SellSimulated(*s, *toSell); },
            [s, inEdit] { BackToMove(*s, inEdit); }, false);
        return;
    }
    Value portrait;
    std::optional<std::string> picture;
    // The portrait is optional; without one the dialog is handed an empty picture.
    if (toSell->Invariable().TryGetValue("portrait", portrait) && portrait.IsString())
        picture = portrait.AsString();
    KXUIBuilder::MakeAndPushAcknowledgeDialog(
        s, handler, Language::Get("!!CANNOT_SELL_DIALOG_TITLE"), Language::Get(reason), picture,
        Language::Get("!!PREFAB_OK"), [s, inEdit] { BackToMove(*s, inEdit); });
}

// Runs when the player confirms. Debris and unpaid placements return early; past those, the sale
// is recorded, paid out, and the residents and the building are removed, in that order.
void Session::SellBuildingConfirmation::SellSimulated(Session& session, Simulated& toSell) {
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game || !game->simulation) return;
    Simulation& world = *game->simulation;
    if (toSell.HasEntity<DebrisEntity>()) {
        RemoveDebris(session, world, toSell);
        return;
    }
    if (session.properties->cameFromMarketplace) {
        // Not paid for yet: selling it would pay out for nothing, so it is denied instead.
        Playing::PlaySound(session, std::string("Cancel"));
        // The store gets the placement back; no sell action is made and no residents are touched.
        MoveBuilding::ReturnUnpaidToStore(session);
        return;
    }
    Playing::PlaySound(session, std::string("Sell"));
    if (game->selected) game->selected->SetFootprintVisible(false);
    SwarmManager::Instance()->RestoreResidents(world, toSell);
    const int32_t did = toSell.Entity()->DefinitionId();
    const CostPtr price = game->catalog ? game->catalog->GetSellCost(did) : nullptr;
    // The action is built from the building itself, so this comes before the removal. A world
    // without this hook goes through with the sale unrecorded.
    if (world.ModifyGameStateSimulated)
        world.ModifyGameStateSimulated(toSell, std::make_shared<SellAction>(toSell, price));
    if (price && game->resourceManager) game->resourceManager->SellFor(price, *game);
    world.TryWorkerSpawnerCleanup(toSell.Id());
    // Residents go before their home does, since they are looked up through it. Each one is taken
    // from the swarm first, while its entity can still be read, and then from the world.
    for (Simulated* resident : Simulated::Building::FindResidents(world, toSell)) {
        SwarmManager::Instance()->RemoveResident(resident->GetEntity<ResidentEntity>(), &toSell);
        world.RemoveSimulated(*resident);
    }
    // Needs the building's box and position, so it comes before the removal.
    ClearHeldObstacles(session, world, toSell);
    // The id and the name are copied out now, because the entity is destroyed by id and the sale
    // is logged only after the building has gone.
    const Identity id = toSell.Id();
    const std::string name = toSell.Entity()->Name().value_or("");
    world.RemoveSimulated(toSell);
    if (game->entities) game->entities->Destroy(id);
    if (session.Analytics)
        session.Analytics->LogSell(
            name, FirstAmount(price), did >= 2000 && did <= 2999,
            game->resourceManager ? game->resourceManager->PlayerLevelAmount() : 0);
    // The selection is a plain pointer that may point at the building just removed, so it is
    // cleared before the next mode can read it.
    game->selected = nullptr;
    session.ChangeState(AfterSale(session), true);
}

}  // namespace town
