// The moving modes played with touches on a small town: where the object lands and what blocks
// it, what an accept records and does to the obstacle map, where a deny sends the object, when a
// touch pans, drags or does nothing, and the placement's refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Features.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/actions/FeatureUnlocksAction.h"
#include "gamestate/actions/MoveAction.h"
#include "session/modes/AcceptPlacementControl.h"
#include "session/modes/Editing.h"
#include "session/modes/InteractionStripMixin.h"
#include "session/modes/MoveBuildingFixture.h"
#include "session/modes/MoveBuildingInEdit.h"
#include "session/modes/MoveBuildingInPlacement.h"
#include "session/modes/PlayModes.h"
#include "session/modes/Playing.h"
#include "session/modes/RejectControl.h"
#include "support/StateSprite.h"
#include "world/grid/Path.h"
#include "world/simulation/entities/ErectableDecorator.h"

namespace town::test {
namespace {

using TileList = std::vector<std::pair<int32_t, int32_t>>;
using Route = Path<GridPosition>;

// Holds one edit move and one placement move and drives them by hand: select an object, call
// OnEnter, send touches, then accept, deny or leave. Unless a test goes through the session's own
// states, processing the queue does not enter or leave these two objects, so a test that loops
// over cases calls OnLeave itself before the next one.
class MoveBuildingTest : public MoveBuildingFixture {
  protected:
    // The edit move of the object, begun as the edit mode begins it: selected, then entered.
    void BeginEditMove(Simulated& object) {
        game_.selected = &object;
        edit_.OnEnter(session_);
    }
    // A drag of the selected object from its centre to the ground point, finger kept down.
    template <class Mode>
    void DragTo(Mode& mode, Vector2 ground) {
        // The touch has to begin on the object for the move to drag it; one that begins elsewhere
        // may pan instead.
        Touch(mode, Type::TOUCH_BEGIN, game_.selected->PositionCenter());
        Touch(mode, Type::TOUCH_MOVE, ground);
    }
    // What the strip's accept and reject run, as their controls run them.
    void Accept() { Session::AcceptPlacementControl(nullptr).Click(session_); }
    void Reject() { Session::RejectControl(nullptr).Click(session_); }
    std::vector<Simulated*> Blockers() {
        const Value posted = session_.PeekAsyncRequest(Session::MoveBuilding::BLOCKING_SIMULATEDS);
        // Nothing posted and an empty list both come back as no blockers.
        auto list = posted.AsObject<std::vector<Simulated*>>();
        return list ? *list : std::vector<Simulated*>();
    }
    // Counts the moves alone; the cast gives null for other kinds of recorded action.
    size_t Moves() const {
        return static_cast<size_t>(std::count_if(recorded_.begin(), recorded_.end(), [](auto& a) {
            return std::dynamic_pointer_cast<MoveAction>(a) != nullptr;
        }));
    }

    // Positions pass from ground to pixel and back in floats, so they are compared within a
    // hundredth of a unit.
    static bool Near(Vector2 a, Vector2 b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
    }

    Session::MoveBuildingInEdit edit_;
    Session::MoveBuildingInPlacement placement_;
};

// A finger at (118, 42) puts the corner at (98, 22), which snaps to (100, 20), on the shed. In the
// last row (81, 42) gives (61, 22): the snap box at x 60 to 100 just touches the shed, but the
// object's own box reaches 101 and overlaps it, so the place is blocked all the same.
TEST_F(MoveBuildingTest, TheObjectLandsUnderTheFingerAndIsBlockedByWhatItsBoxCovers) {
    struct Case {
        std::string name;
        bool freePlacement;
        bool shareable;
        bool shareableSnap;
        Vector2 finger;
        Vector2 position;      // where the object stands
        Vector2 snapPosition;  // where its snap box lies
        bool blockedByShed;
    };
    // The house is 40 x 40; a finger at (x, y) puts its corner near (x - 20, y - 20).
    // clang-format off
    const std::vector<Case> cases = {
        {"snapped to the grid",             false, false, false, {47, 103}, {20, 80}, {20, 80}, false},
        {"snapped onto the shed",           false, false, false, {118, 42}, {100, 20}, {100, 20}, true},
        {"free placement: unsnapped, free", true,  false, false, {118, 42}, {98, 22}, {20, 20}, false},
        {"shareable: its own box counts",   false, true,  false, {127, 42}, {100, 20}, {100, 20}, true},
        {"shareable snap: off the grid",    false, true,  true,  {127, 42}, {107, 22}, {100, 20}, true},
        {"shareable snap: snap box clear",  false, true,  true,  {81, 42},  {61, 22},  {60, 20}, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto print = BuildingPrint(60);
        print->Invariable().SetItem("shareable_space", c.shareable);
        print->Invariable().SetItem("shareable_space_snap", c.shareableSnap);
        Simulated& mover = Add(print, "mover-" + c.name, {20, 160});
        mover.SetUseFootprintIntersection(true);
        mover.InteractionState().SetInteractions(true, true, true, false, nullptr, nullptr);
        // The scene is told of the new object before it is touched, as picking goes through the
        // scene.
        world_->Scene()->OnUpdate(world_->GetSimulateds());
        FreePlacement(c.freePlacement);
        BeginEditMove(mover);
        DragTo(edit_, c.finger);
        edit_.OnUpdate(session_);
        EXPECT_TRUE(Near(mover.Position(), c.position));
        // Free placement leaves the snap position where the object jumped to, off the grid.
        EXPECT_TRUE(Near(mover.SnapPosition(), c.freePlacement ? c.position : c.snapPosition));
        EXPECT_EQ(Blockers(),
                  c.blockedByShed ? std::vector<Simulated*>{shed_} : std::vector<Simulated*>{});
        EXPECT_EQ(edit_.IsValidLocationForSelected(session_), !c.blockedByShed);
        session_.properties->waitToDecidePlacement = true;
        edit_.OnLeave(session_);
        world_->RemoveSimulated(mover);
        // The switch belongs to the shared debug manager, not to this fixture, so it is turned off
        // before the next case.
        FreePlacement(false);
    }
}

// After an accept the obstacle tiles must lie under the house's new box and no longer under the
// old one, and one move is recorded. A house put down where it stood records none and keeps its
// tiles.
TEST_F(MoveBuildingTest, AnEditAcceptRecordsAMoveAndCarriesTheObstaclesAlong) {
    struct Case {
        std::string name;
        std::optional<Vector2> dragTo;  // the finger's last ground point; none: not moved
        Vector2 start;                  // where the house stood as the move began
        size_t moves;
        std::vector<Vector2> obstacles;  // the boxes holding obstacle tiles afterwards
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"unmoved",                    std::nullopt,    {20, 20},  0, {{20, 20}, {100, 20}}},
        {"moved",                      Vector2(47, 103), {20, 20},  1, {{20, 80}, {100, 20}}},
        {"old box left of x = 0",      Vector2(47, 103), {-40, 20}, 1, {{20, 20}, {100, 20}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Warp moves the house but not its tiles. In the case that starts at x = -40 the tiles at
        // (20, 20) are therefore still set, and the table expects them unchanged after the move.
        house_->Warp(c.start, *world_);
        house_->SetFootprint(world_.get(), true);
        recorded_.clear();
        BeginEditMove(*house_);
        // The finger is down since the long press that picked the house up.
        if (c.dragTo) Touch(edit_, Type::TOUCH_MOVE, *c.dragTo);
        Touch(edit_, Type::TOUCH_END, c.dragTo.value_or(house_->PositionCenter()));
        edit_.OnUpdate(session_);
        Accept();
        EXPECT_EQ(Requested(), std::vector<std::string>{"Editing"});
        edit_.OnLeave(session_);
        EXPECT_EQ(Moves(), c.moves);
        EXPECT_EQ(Obstacles(), Expected(c.obstacles));
        EXPECT_FALSE(session_.properties->preMovePositionSet);
        // Back for the next case.
        session_.ProcessStateChanges();
        // The footprint is set or lifted where the house stands at that moment, so it is lifted
        // before the warp and set again after it. The other order would leave obstacles at the old
        // place.
        house_->SetFootprint(world_.get(), false);
        house_->Warp({20, 20}, *world_);
        house_->SetFootprint(world_.get(), true);
        world_->Scene()->OnUpdate(world_->GetSimulateds());
    }
}

TEST_F(MoveBuildingTest, AWalkerWhoseRouteCrossesTheNewPlaceSearchesAgain) {
    Simulated& walker = Add(workerPrint, "walker", {10, 90});
    auto route = std::make_shared<Route>();
    // The route runs along row 4, y 80 to 100, from column 5 down to 0. The house lands at (20,
    // 80) and covers rows 4 and 5 in columns 1 and 2, right across it.
    for (int32_t col = 5; col >= 0; --col) route->Add(GridPosition(4, col));
    route->Begin();
    walker.Variable().SetItem("path", Value::FromObject(route));
    walker.Variable().SetItem("pathGoal", Value::FromObject(std::make_shared<GridPosition>(4, 0)));
    BeginEditMove(*house_);
    DragTo(edit_, {47, 103});
    Touch(edit_, Type::TOUCH_END, {47, 103});
    Accept();
    Value pathing;
    // A value under pathing shows that a new search has begun; the test does not wait for the path
    // itself.
    EXPECT_TRUE(walker.Variable().TryGetValue("pathing", pathing) && !pathing.IsNull());
}

TEST_F(MoveBuildingTest, APlacementAfterAPanKeepsItsNeighboursObstacles) {
    // Without this feature a touch away from the placed object does nothing, and the pan below
    // could not start.
    Unlock(Features::FEATURE_MOVE_REJECT_LOCK);
    // A stored building put into the world, its tiles not yet set.
    session_.AddAsyncResponse("FromInventory", Value(true));
    Simulated& stored = Add(BuildingPrint(60), "stored", {100, 60});
    stored.SetUseFootprintIntersection(true);
    stored.InteractionState().SetInteractions(true, true, true, false, nullptr, nullptr);
    world_->Scene()->OnUpdate(world_->GetSimulateds());
    game_.selected = &stored;
    placement_.OnEnter(session_);
    // Dragged onto the shed, then a pan away from it: the placement is entered again there.
    DragTo(placement_, {118, 42});
    Touch(placement_, Type::TOUCH_END, {118, 42});
    Touch(placement_, Type::TOUCH_BEGIN, {200, 60});
    Touch(placement_, Type::TOUCH_MOVE, {200, 100});
    EXPECT_EQ(Requested(), std::vector<std::string>{"MoveBuildingPanningInPlacement"});
    placement_.OnLeave(session_);
    session_.ProcessStateChanges();
    // The placement is entered again while the object lies over the shed, at (100, 20). Treating
    // the tiles there as the object's own would lift the shed's obstacles on the next move, which
    // the final check would show as a gap.
    placement_.OnEnter(session_);
    DragTo(placement_, {47, 103});
    Touch(placement_, Type::TOUCH_END, {47, 103});
    Accept();
    EXPECT_EQ(Obstacles(), Expected({{20, 20}, {100, 20}, {20, 80}}));
}

// The source decides the outcome of a deny: a town object goes back to (20, 160), a store object
// leaves the world and Shopping is asked for, and an inventory object returns to the inventory
// with its associated entities.
TEST_F(MoveBuildingTest, ADenySendsTheObjectBackWhereItCameFrom) {
    struct Case {
        std::string name;
        bool fromStore;
        bool fromInventory;
        std::string next;  // the mode asked for; empty: the caller decides
        bool inWorld;
        bool inInventory;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"town object", false, false, "",          true,  false},
        {"store object", true, false, "Shopping",  false, false},
        {"inventory object", false, true, "Inventory", false, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game_.inventory = std::make_unique<PlayerInventory>();
        Simulated& mover = Block("mover-" + c.name, {20, 160});
        // Copied, not referenced, because a deny can remove the object. From there on the test
        // looks it up by identity and leaves mover alone.
        const Identity id = mover.Id();
        mover.SetFlip(false);
        session_.properties->cameFromMarketplace = c.fromStore;
        PlayerInventory::AssociatedEntities pairs{{301, Identity("resident")}};
        if (c.fromInventory) {
            session_.AddAsyncResponse("FromInventory", Value(true));
            session_.AddAsyncResponse(
                "AssociatedEntities",
                Value::FromObject(std::make_shared<PlayerInventory::AssociatedEntities>(pairs)));
        }
        BeginEditMove(mover);
        DragTo(edit_, {118, 42});
        // Turned during the move, so the later check on Flip proves that the deny restores the
        // orientation as well as the position.
        mover.SetFlip(true);
        edit_.DenyPlacement(session_);
        EXPECT_EQ(Requested(),
                  c.next.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.next});
        Simulated* found = world_->FindSimulated(id);
        EXPECT_EQ(found != nullptr, c.inWorld);
        if (found) {
            EXPECT_EQ(found->Position(), Vector2(20, 160));
            EXPECT_FALSE(found->Flip());
        }
        EXPECT_EQ(game_.inventory->HasItem(id), c.inInventory);
        if (c.inInventory) {
            std::optional<PlayerInventory::AssociatedEntities> taken;
            game_.inventory->RemoveEntity(id, taken);
            EXPECT_EQ(taken, std::optional<PlayerInventory::AssociatedEntities>(pairs));
        }
        // The response must be used up by now, or the next object would seem to come from the
        // inventory too.
        EXPECT_TRUE(session_.PeekAsyncRequest("FromInventory").IsNull());
        session_.properties->waitToDecidePlacement = true;
        edit_.OnLeave(session_);
        session_.ProcessStateChanges();
        if (found) world_->RemoveSimulated(*found);
    }
}

// When a deny sends the building home, its builder has to follow. One shown working jumps straight
// to the point of interest, while an idle one gets a MOVE command and stays where it is for now.
TEST_F(MoveBuildingTest, AConstructionWorkerFollowsItsBuilding) {
    auto print = Print(EntityType::WORKER, {{"display", StateSprite({"idle", "work", "walk"})}});
    struct Case {
        std::string name;
        std::string shows;
        bool jumps;     // stands at the building's point of interest after the deny
        bool toldMove;  // got a MOVE from the building
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"working", "work", true,  false},
        {"idle",    "idle", false, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Simulated& worker = Add(print, "worker-" + c.name, {200, 20});
        // A completion time 100 seconds ahead keeps the house under construction, and the employee
        // entry ties the worker to it by identity.
        house_->GetEntity<ErectableDecorator>()->SetErectionCompleteTime(kNow + 100);
        house_->Variable().SetItem("employee",
                                   Value::FromObject(std::make_shared<Identity>(worker.Id())));
        worker.DisplayState(std::optional<std::string>(c.shows));
        BeginEditMove(*house_);
        DragTo(edit_, {118, 42});
        edit_.DenyPlacement(session_);
        // Commands wait in the router until they are routed; without this the worker's list would
        // be empty in both cases.
        world_->Router().Route();
        EXPECT_EQ(house_->Position(), Vector2(20, 20));
        EXPECT_EQ(worker.Position() == house_->PointOfInterest(), c.jumps);
        const bool moved = std::any_of(
            worker.Commands().begin(), worker.Commands().end(),
            [](const CommandPtr& command) { return command->Type() == Command::TYPE::MOVE; });
        EXPECT_EQ(moved, c.toldMove);
        session_.properties->waitToDecidePlacement = true;
        edit_.OnLeave(session_);
        world_->RemoveSimulated(worker);
    }
}

// Twenty pixels is still a still finger and twenty-one is a pan. The offset is added to the pixel
// and not to the ground point, so the camera's projection cannot blur the limit.
TEST_F(MoveBuildingTest, ATouchPansOnlyBeyondTwentyPixelsFromWhereItBegan) {
    struct Case {
        float offset;
        bool pans;
    };
    for (const Case& c : {Case{20.0f, false}, Case{21.0f, true}}) {
        SCOPED_TRACE(c.offset);
        BeginEditMove(*house_);
        // Bare ground: the house ends at x = 60 and the shed at x = 140, so the touch begins on
        // neither.
        const Vector2 begin = Pixel({200, 60});
        TouchPixel(edit_, Type::TOUCH_BEGIN, begin);
        TouchPixel(edit_, Type::TOUCH_MOVE, Vector2(begin.x, begin.y + c.offset));
        EXPECT_EQ(edit_.userCameraActive, c.pans);
        EXPECT_EQ(camera_->allowUserInput, c.pans);
        EXPECT_EQ(house_->Position(), Vector2(20, 20));
        Touch(edit_, Type::TOUCH_END, {200, 60});
        session_.properties->waitToDecidePlacement = true;
        edit_.OnLeave(session_);
        session_.ProcessStateChanges();
    }
}

// Dragging and telling the camera about it are checked apart. Before the reject lock a placed
// object still follows the finger, but the camera is not told, and the right button does neither.
TEST_F(MoveBuildingTest, WhatATouchOnTheSelectedObjectDrags) {
    struct Case {
        std::string name;
        bool placement;
        bool rejectUnlocked;
        int32_t finger;
        bool drags;           // the object follows the finger
        bool cameraDragging;  // the camera is told a building is dragged (edge scroll)
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"edit move",                       false, false, 0,                          true,  true},
        {"edit move, right button",         false, false, Quen::ZNEvent::MOUSE_RIGHT, false, false},
        {"placement",                       true,  true,  0,                          true,  true},
        {"placement before the reject lock", true, false, 0,                          true,  false},
        {"placement, right button",         true,  true,  Quen::ZNEvent::MOUSE_RIGHT, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unlocked_.clear();
        if (c.rejectUnlocked) Unlock(Features::FEATURE_MOVE_REJECT_LOCK);
        // The camera is shared by all the cases, so its input and state are put back before each
        // one; a drag left over from the last would spoil the check on isDraggingBuilding.
        camera_->SetEnableUserInput(false, false);
        camera_->ChangeState(KXCamera::State::AtRest);
        game_.selected = house_;
        Session::MoveBuilding& mode = c.placement ? static_cast<Session::MoveBuilding&>(placement_)
                                                  : static_cast<Session::MoveBuilding&>(edit_);
        mode.OnEnter(session_);
        Touch(mode, Type::TOUCH_BEGIN, house_->PositionCenter(), c.finger);
        Touch(mode, Type::TOUCH_MOVE, {47, 103}, c.finger);
        EXPECT_EQ(house_->Position() == Vector2(20, 80), c.drags);
        EXPECT_EQ(camera_->isDraggingBuilding, c.cameraDragging);
        session_.properties->waitToDecidePlacement = true;
        // An accepted move leaves this flag cleared. Nothing is accepted here, so the test clears
        // it before the next case begins from a house that has been warped back.
        session_.properties->preMovePositionSet = false;
        mode.OnLeave(session_);
        session_.ProcessStateChanges();
        house_->Warp({20, 20}, *world_);
    }
}

// The touch travels 50 units over bare ground, enough for a pan once the feature is unlocked.
// Without it no mode is asked for, the camera stays locked and the house stays put.
TEST_F(MoveBuildingTest, BeforeTheRejectLockAPlacementTouchAwayFromItMovesNothing) {
    game_.selected = house_;
    placement_.OnEnter(session_);
    Touch(placement_, Type::TOUCH_BEGIN, {200, 60});
    Touch(placement_, Type::TOUCH_MOVE, {200, 110});
    EXPECT_TRUE(Requested().empty());
    EXPECT_FALSE(camera_->allowUserInput);
    EXPECT_EQ(house_->Position(), Vector2(20, 20));
}

// The press and the hold go to the play mode and the drag to the edit move, with no lift between
// them. The edit move must therefore take up a finger whose beginning it never saw.
TEST_F(MoveBuildingTest, ALongPressInPlayThenADragMovesTheBuildingWithoutLifting) {
    Session::Playing playing;
    KXGUIEvent press(nullptr);
    press.position = Pixel(house_->PositionCenter());
    press.type = Type::TOUCH_BEGIN;
    playing.HandleKXGUIEvent(press, session_);
    press.type = Type::HOLD;
    playing.HandleKXGUIEvent(press, session_);
    EXPECT_EQ(Requested(), std::vector<std::string>{"MoveBuildingInEdit"});
    EXPECT_EQ(game_.selected, house_);
    edit_.OnEnter(session_);
    // The request is still in the queue and edit_ was entered by hand, so the session's current
    // state is not a moving mode.
    EXPECT_TRUE(PlayModes().MovingBuildings(session_) == false);  // not yet the current state
    Touch(edit_, Type::TOUCH_MOVE, {47, 103});
    EXPECT_EQ(house_->Position(), Vector2(20, 80));
}

// Runs the posted accept callback directly, so the placement's own check on the place is what
// refuses. Refusing must change nothing: no mode is asked for and the FromInventory response stays
// for a later accept.
TEST_F(MoveBuildingTest, APlacementAcceptOnABlockedPlaceOnlyPlaysCancel) {
    // A stored building dragged onto the shed, accepted past the Accept control.
    session_.AddAsyncResponse("FromInventory", Value(true));
    Simulated& stored = Block("stored", {20, 160});
    game_.selected = &stored;
    placement_.OnEnter(session_);
    DragTo(placement_, {118, 42});
    played_.clear();
    const Value posted = session_.PeekAsyncRequest(Session::InteractionStripMixin::ACCEPT_CALLBACK);
    auto accept = posted.AsObject<Session::InteractionStripMixin::SessionAction>();
    ASSERT_TRUE(accept);
    (*accept)(session_);
    EXPECT_EQ(played_, std::vector<std::string>{"Cancel"});
    EXPECT_TRUE(Requested().empty());
    EXPECT_FALSE(session_.PeekAsyncRequest("FromInventory").IsNull());
    // Delivers whatever the accept may have queued, so an empty list means that the building was
    // really sent nothing.
    world_->Router().Route();
    EXPECT_TRUE(stored.Commands().empty());
}

// A touch with no game, or with no selected object, must log its own error and stop there. The
// missing panning event shows that the touch was not handed on.
TEST_F(MoveBuildingTest, APlacementTouchWithoutItsObjectIsReportedAndDropped) {
    struct Case {
        std::string name;
        bool game;
        bool selected;
        std::string line;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"no game",            false, false, "Should not be in MoveBuildingInPlacement w/out a game!"},
        {"no selected object", true,  false, "Should not be in MoveBuildingInPlacement w/out a selected sim!"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Old lines are dropped first, so the error found below comes from this case's touch.
        log_.ClearLines();
        if (c.game) game_.selected = c.selected ? house_ : nullptr;
        session_.SetTheGame(c.game ? std::shared_ptr<Game>(&game_, [](Game*) {}) : nullptr);
        Touch(placement_, Type::TOUCH_BEGIN, {40, 40});
        EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, c.line));
        EXPECT_TRUE(session_.PeekAsyncRequest(Session::MoveBuilding::PANNING_EVENT).IsNull());
    }
}

// Goes through the session's registered state and its queue, unlike the tests that use edit_,
// because MovingBuildings looks at the session's current state.
TEST_F(MoveBuildingTest, TheWorldSeesAMoveOnlyWhileAMovingModeIsCurrent) {
    Session::State* const kept = Session::FindState("MoveBuildingInEdit")->state;
    EXPECT_FALSE(PlayModes().MovingBuildings(session_));
    game_.selected = house_;
    session_.ChangeState("MoveBuildingInEdit", false);
    session_.ProcessStateChanges();
    EXPECT_EQ(session_.TheState(), kept);
    EXPECT_TRUE(PlayModes().MovingBuildings(session_));
    session_.properties->waitToDecidePlacement = true;
}

// The first press spends itself on unlocking the feature: it records one unlock, asks for no mode
// and leaves no FROM_EDIT mark. The second finds the feature unlocked, opens the inventory and
// posts the mark.
TEST_F(MoveBuildingTest, TheFirstInventoryPressOfAFreshGameOnlyUnlocksTheSoftInventory) {
    std::vector<std::string> unlocks;
    world_->ModifyGameState = [&](const std::shared_ptr<PersistedTriggerableAction>& action) {
        if (std::dynamic_pointer_cast<FeatureUnlocksAction>(action)) unlocks.push_back("uf");
    };
    Session::MoveBuilding::OpenInventoryFromEdit(session_, true);
    EXPECT_TRUE(game_.featureManager->CheckFeature(Features::FEATURE_INVENTORY_SOFT));
    EXPECT_EQ(unlocks, std::vector<std::string>{"uf"});
    EXPECT_TRUE(Requested().empty());
    EXPECT_TRUE(session_.PeekAsyncRequest(Session::Editing::FROM_EDIT).IsNull());
    Session::MoveBuilding::OpenInventoryFromEdit(session_, true);
    EXPECT_EQ(Requested(), std::vector<std::string>{"Inventory"});
    EXPECT_EQ(session_.PeekAsyncRequest(Session::Editing::FROM_EDIT).AsBool(), true);
}

TEST_F(MoveBuildingTest, AnEditModeTouchOnAnEditableObjectStartsItsMove) {
    Session::Editing editing;
    // The first flag is what makes an object editable here. With it off, the shed must be passed
    // over like empty ground though the touch hits its centre.
    shed_->InteractionState().SetInteractions(false, true, true, false, nullptr, nullptr);
    struct Case {
        std::string name;
        Vector2 at;
        Simulated* selected;
    };
    for (const Case& c :
         {Case{"editable house", {40, 40}, house_}, Case{"shed not editable", {120, 40}, nullptr},
          Case{"empty ground", {200, 60}, nullptr}}) {
        SCOPED_TRACE(c.name);
        game_.selected = nullptr;
        Touch(editing, Type::TOUCH_BEGIN, c.at);
        EXPECT_EQ(game_.selected, c.selected);
        EXPECT_EQ(Requested(), c.selected ? std::vector<std::string>{"MoveBuildingInEdit"}
                                          : std::vector<std::string>{});
        // The drag override is posted exactly when a move starts. It is read in every case, so one
        // left behind would fail a case that selects nothing.
        EXPECT_EQ(session_.CheckAsyncRequest(Session::MoveBuilding::OVERRIDE_DRAG).IsNull(),
                  c.selected == nullptr);
        session_.ProcessStateChanges();
    }
}

}  // namespace
}  // namespace town::test
