/*
 * Lays and lifts path tiles by tap and settles their price at once. HandleKXGUIEvent turns the tap
 * into a grid position, checks it, changes the terrain, moves the money and notes the tile.
 * workingList holds the tiles changed since the last record and totalCost their net price;
 * RecordVisit turns both into one PaveAction, on leaving or before a suspend save, and starts
 * afresh. OnEnter has to run first, as taps are ignored until segmentCost is set.
 */
#include "session/modes/Paving.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/ResourceManager.h"
#include "foundation/Dictionary.h"
#include "gamestate/Game.h"
#include "gamestate/Identity.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "platform/engine/Ray.h"
#include "presentation/KXCamera.h"
#include "session/debug/DebugManager.h"
#include "session/modes/ModeStep.h"
#include "session/modes/MoveBuilding.h"
#include "session/modes/Playing.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainType.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

constexpr int32_t kTilePrice = 5;

// While this is true, laying skips the debris and money checks, and neither laying nor lifting
// touches the resources or totalCost.
bool FreePlacement() {
    const std::shared_ptr<DebugManager>& debug = Session::TheDebugManager();
    return debug && debug->debugPlaceObjects;
}

}  // namespace

void Session::Paving::OnEnter(Session& session) {
    auto price = std::make_shared<Dictionary>();
    // The cost is keyed by the resource's id as text, with the amount as value: one tile is 5 of
    // the soft currency.
    price->Set(std::to_string(ResourceManager::SOFT_CURRENCY), kTilePrice);
    segmentCost = Cost::FromDict(price);
    totalCost = std::make_shared<Cost>();
    Session* const s = &session;
    KXUIBuilder::MakeAndPushPavingUI(
        s, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); },
        [s] { s->ChangeState("Editing", true); }, [s] { s->ChangeState("Playing", true); },
        [s] { MoveBuilding::OpenInventoryFromEdit(*s, true); });
    ModeStep::HoldDialogsForPlay(session);
    if (session.TheCamera) session.TheCamera->SetEnableUserInput(true, false, platform::Vector3());
}

void Session::Paving::OnLeave(Session& session) { RecordVisit(session); }

void Session::Paving::BeforeSuspendSave(Session& session) { RecordVisit(session); }

void Session::Paving::OnUpdate(Session& session) { ModeStep::StepWorld(session, true); }

void Session::Paving::HandleKXGUIEvent(KXGUIEvent& evt, Session& session) {
    // Other touches are ignored here; the camera's input stays on in this mode.
    if (evt.type != Quen::ZNEvent::TAP) return;
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game || !game->terrain || !game->simulation || !game->resourceManager ||
        !session.TheCamera || !segmentCost)
        return;
    Terrain& terrain = *game->terrain;
    platform::Vector3 ground;
    // The ray may miss the ground, and then there is no tile to change.
    if (!Terrain::ComputeIntersection(session.TheCamera->ScreenPointToRay(evt.position), ground))
        return;
    const platform::Vector2 point(ground.x, ground.y);
    const GridPosition gpos = Terrain::ComputeGridPosition(point);
    const TerrainType* type = terrain.GetTerrainType(gpos);
    // "Can pave" says whether a path may be laid on the type; a path tile itself (whose type
    // says no) can always be lifted, or a laid tile could never be taken back.
    if ((type && !type->IsPath() && !type->CanPave()) || !terrain.CheckIsPurchasedArea(point))
        return;
    // Without a type this is false as well: the debris and money checks are passed over and
    // ChangePath alone decides.
    const bool laying = type && !type->IsPath();
    const bool free = FreePlacement();
    ResourceManager& resources = *game->resourceManager;
    if (laying && !free) {
        // Only INVALID blocks the tile; any other answer of the query lets the path be laid.
        const bool debrisInTheWay =
            game->simulation->PlacementQuery(Terrain::GetGridBounds(gpos.row, gpos.col),
                                             Identity::Null(),
                                             true) == Simulation::Placement::RESULT::INVALID;
        if (debrisInTheWay || !resources.CanPay(segmentCost)) {
            Playing::PlaySound(session, std::string("Cancel"));
            return;
        }
    }
    // Comes before any payment, so a refused change leaves the money, totalCost and workingList as
    // they were.
    if (!terrain.ChangePath(gpos)) return;
    if (laying) {
        if (!free) {
            resources.Apply(segmentCost, *game);
            // Keeps the net price for the record: laying three tiles and lifting one of them again
            // gives 5 + 5 + 5 - 5 = 10.
            totalCost = Cost::Add(totalCost, segmentCost);
        }
        Playing::PlaySound(session, std::string("PlacePavement"));
    } else {
        if (!free) {
            resources.SellFor(segmentCost, *game);
            totalCost = Cost::Subtract(totalCost, segmentCost);
        }
        Playing::PlaySound(session, std::string("RemovePavement"));
    }
    const auto same = std::find_if(
        workingList.begin(), workingList.end(),
        [&gpos](const PaveAction::PaveElement& element) { return element.position == gpos; });
    // A second tap on a tile brings back its earlier state, so the tile leaves the list and is not
    // added twice. Tapping A, B and A again leaves only B.
    if (same != workingList.end()) {
        workingList.erase(same);
    } else {
        workingList.emplace_back(gpos);
    }
}

void Session::Paving::RecordVisit(Session& session) {
    // Tiles tapped an even number of times have cancelled out, so a visit without lasting change
    // makes no action.
    if (workingList.empty()) return;
    const std::shared_ptr<Game>& game = session.TheGame();
    Simulation* world = game ? game->simulation.get() : nullptr;
    std::vector<PaveAction::PaveElement> path;
    // Empties workingList before the action is made, so when a suspend save is followed by
    // OnLeave, the second call finds nothing and no tile is recorded twice. Without a world the
    // tiles taken here are dropped.
    path.swap(workingList);
    if (world && world->ModifyGameState)
        world->ModifyGameState(
            std::make_shared<PaveAction>(Identity(), std::move(path), totalCost));
    // A new object, because the action was given the pointer to the old one; adding to that later
    // could alter what was recorded.
    totalCost = std::make_shared<Cost>();
}

}  // namespace town
