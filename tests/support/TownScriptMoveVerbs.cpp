// The town-script verbs of moving a building with one finger, played through the real input:
// "finger_down" presses on an object and rests there (a long press picks it up), "finger_to"
// slides the finger over an object or a ground point, "finger_up" lifts it; and the "expect" of
// the place's "blockers" and whether it is "free", an object's "position" and the "obstacles" of
// the terrain.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Screen.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "session/modes/MoveBuilding.h"
#include "session/modes/SelectionPrioritizer.h"
#include "support/FrameTouchInput.h"
#include "support/TownScript.h"
#include "support/TownScriptWorld.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town::test {

namespace {

using platform::Vector2;
using Kind = platform::InputEvent::Kind;

// The one finger of these verbs stays down between their steps; its last point.
Vector2 fingerAt;

KXCamera& Camera(TownScript& script) {
    const std::shared_ptr<KXCamera>& camera = script.Town().TheSession().TheCamera;
    if (!camera || !camera->SceneCamera())
        throw InvalidOperationException("the session has no world camera (needs the road)");
    return *camera;
}

Vector2 ScreenPoint(const KXCamera& camera, Vector2 ground) {
    const platform::Vector3 screen =
        camera.SceneCamera()->WorldToScreenPoint(platform::Vector3(ground.x, ground.y, 0));
    return Vector2(screen.x, screen.y);
}

// The point [x, y] under the key, in world units.
Vector2 GroundUnder(const DictPtr& step, const std::string& key) {
    const Value* value = step->Find(key);
    const ListPtr xy = value && value->IsList() ? value->AsList() : nullptr;
    if (!xy || xy->Count() != 2)
        throw ArgumentException("\"" + key + "\" is [x, y] in world units");
    return Vector2(static_cast<float>(xy->Get(0).NumberAsDouble()),
                   static_cast<float>(xy->Get(1).NumberAsDouble()));
}

// Where the finger presses on the object: over its footprint's centre when the play mode's pick
// answers with the object there, else a little higher up its picture.
Vector2 PressPoint(TownScript& script, const KXCamera& camera, Simulated& object) {
    const Vector2 centre = ScreenPoint(camera, object.PositionCenter());
    for (float rise : {0.0f, 10.0f, 20.0f, 30.0f}) {
        const Vector2 at(centre.x, centre.y + rise);
        Session::SelectionPrioritizer ranking(camera.SceneCamera());
        platform::Ray ray;
        if (Session::FindBestSimulatedUnderPoint(ranking, World(script), camera, at, ray) ==
            &object)
            return at;
    }
    throw std::runtime_error("no point of the object picks it");
}

// Queues the frames on the step's first call; finished once the input has taken them.
template <class Queue>
bool Queued(TownScript& script, const DictPtr& step, Queue queue) {
    FrameTouchInput& touches = Touches(script);
    if (!step->ContainsKey("_queued")) {
        if (touches.PendingFrames() != 0) return false;
        queue(touches);
        step->Set("_queued", true);
        return false;
    }
    if (touches.PendingFrames() != 0) return false;
    step->Remove("_queued");
    return true;
}

// {target} or {ground: [x, y]}, hold (12): the finger goes down on the object (or the ground
// point, as on an object the pick does not answer for while it is being placed) and rests there
// hold frames.
bool FingerDown(TownScript& script, const DictPtr& step) {
    const KXCamera& camera = Camera(script);
    const int hold = step->ContainsKey("hold") ? MVUtils::LoadInt(step, "hold") : 12;
    return Queued(script, step, [&](FrameTouchInput& touches) {
        fingerAt = step->ContainsKey("ground") ? ScreenPoint(camera, GroundUnder(step, "ground"))
                                               : PressPoint(script, camera, Object(script, step));
        touches.AddFrame({FrameTouchInput::Touch(Kind::TouchDown, 0, fingerAt)});
        for (int i = 0; i < hold; ++i) touches.AddFrame({});
    });
}

// {target} or {ground: [x, y]}, frames (8): the finger slides over the object's footprint centre
// (or the ground point) and stays down. Each frame aims anew, as a hand follows what it sees:
// the view may scroll while a building is dragged.
bool FingerTo(TownScript& script, const DictPtr& step) {
    const KXCamera& camera = Camera(script);
    FrameTouchInput& touches = Touches(script);
    if (touches.PendingFrames() != 0) return false;
    if (!script.TheGame().selected) throw InvalidOperationException("nothing is picked up");
    const int frames = step->ContainsKey("frames") ? MVUtils::LoadInt(step, "frames") : 8;
    // Two more frames at the goal let the object settle under the finger.
    const int left = step->ContainsKey("_left") ? MVUtils::LoadInt(step, "_left") : frames + 2;
    if (left == 0) {
        step->Remove("_left");
        return true;
    }
    const Vector2 goal = step->ContainsKey("ground") ? GroundUnder(step, "ground")
                                                     : Object(script, step).PositionCenter();
    const Vector2 aim = ScreenPoint(camera, goal);
    const int sliding = std::max(1, left - 2);
    fingerAt = fingerAt + (aim - fingerAt) * (1.0f / static_cast<float>(sliding));
    touches.AddFrame({FrameTouchInput::Touch(Kind::TouchMove, 0, fingerAt)});
    step->Set("_left", left - 1);
    return false;
}

bool FingerUp(TownScript& script, const DictPtr& step) {
    return Queued(script, step, [&](FrameTouchInput& touches) {
        touches.AddFrame({FrameTouchInput::Touch(Kind::TouchUp, 0, fingerAt)});
        touches.AddFrame({});
    });
}

// {blockers: [targets]}: the objects highlighted as blocking the moved object's place, in any
// order.
bool ExpectBlockers(TownScript& script, const DictPtr& step) {
    std::vector<std::string> expected;
    const Value* listed = step->Find("blockers");
    if (!listed || !listed->IsList()) throw ArgumentException("\"blockers\" is a list of targets");
    for (size_t i = 0; i < listed->AsList()->Count(); ++i)
        expected.push_back(script.Target(listed->AsList()->Get(i).AsString()).Describe());
    std::vector<std::string> actual;
    const Value posted =
        script.Town().TheSession().PeekAsyncRequest(Session::MoveBuilding::BLOCKING_SIMULATEDS);
    if (auto blockers = posted.AsObject<std::vector<Simulated*>>())
        for (Simulated* blocker : *blockers) actual.push_back(blocker->Id().Describe());
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    if (actual != expected)
        throw std::runtime_error(std::to_string(actual.size()) + " blockers, not " +
                                 std::to_string(expected.size()));
    return true;
}

// {target, position: [x, y]}: where the object stands.
// {free: bool}: whether the moved object's place takes it (its footprint drawn green, else red).
bool ExpectFree(TownScript& script, const DictPtr& step) {
    Simulated* moving = script.TheGame().selected;
    if (!moving) throw InvalidOperationException("nothing is picked up");
    const bool expected = MVUtils::LoadBool(step, "free", true);
    const bool actual =
        World(script).PlacementQuery(*moving, false) != Simulation::Placement::RESULT::INVALID;
    if (actual != expected) throw std::runtime_error(actual ? "the place is free" : "blocked");
    return true;
}

bool ExpectPosition(TownScript& script, const DictPtr& step) {
    const Vector2 expected = GroundUnder(step, "position");
    const Vector2 actual = Object(script, step).Position();
    if (actual != expected)
        throw std::runtime_error("stands at (" + std::to_string(actual.x) + ", " +
                                 std::to_string(actual.y) + ")");
    return true;
}

// {obstacles: {set: target, clear: [xmin, ymin, xmax, ymax]}}: every tile under the object's box
// is an obstacle and none under the box given (world units) is.
bool ExpectObstacles(TownScript& script, const DictPtr& step) {
    const Value* value = step->Find("obstacles");
    if (!value || !value->IsDictionary()) throw ArgumentException("\"obstacles\" is {set, clear}");
    const DictPtr wanted = value->AsDictionary();
    Terrain* terrain = World(script).Terrain();
    if (!terrain) throw InvalidOperationException("the world has no terrain");
    auto each = [&](const AlignedBox& box, bool want, const std::string& what) {
        const GridPosition low = Terrain::ComputeGridPosition(Vector2(box.xmin, box.ymin));
        const GridPosition high =
            Terrain::ComputeGridPosition(Vector2(box.xmax - 1.0f, box.ymax - 1.0f));
        for (int32_t row = low.row; row <= high.row; ++row)
            for (int32_t col = low.col; col <= high.col; ++col)
                if (terrain->HasObstacle(row, col) != want)
                    throw std::runtime_error(what + ": tile (" + std::to_string(row) + ", " +
                                             std::to_string(col) + ")");
    };
    if (auto set = MVUtils::LoadString(wanted, "set")) {
        Simulated* object = World(script).FindSimulated(script.Target(*set));
        if (!object) throw KeyNotFoundException("no object " + *set);
        each(object->Box(), true, "not an obstacle under " + *set);
    }
    if (const Value* clear = wanted->Find("clear"); clear && clear->IsList()) {
        const ListPtr box = clear->AsList();
        if (box->Count() != 4) throw ArgumentException("\"clear\" is [xmin, ymin, xmax, ymax]");
        auto at = [&](size_t i) { return static_cast<float>(box->Get(i).NumberAsDouble()); };
        each(AlignedBox(at(0), at(2), at(1), at(3)), false, "an obstacle left");
    }
    return true;
}

}  // namespace

void RegisterMoveVerbs() {
    TownScript::AddVerb("finger_down", &FingerDown);
    TownScript::AddVerb("finger_to", &FingerTo);
    TownScript::AddVerb("finger_up", &FingerUp);
    TownScript::AddExpectation("blockers", &ExpectBlockers);
    TownScript::AddExpectation("free", &ExpectFree);
    TownScript::AddExpectation("position", &ExpectPosition);
    TownScript::AddExpectation("obstacles", &ExpectObstacles);
}

}  // namespace town::test
