// The town-script verbs of the world camera, played through the real input: touches queued a
// frame at a time reach the gesture recogniser, the GUI's main view and its final listener,
// which hands the touches no screen took to the session's camera. "drag" moves one finger,
// "pinch" two, "wait_camera" waits for a camera state, and the "expect" of "camera" checks
// where the camera came to.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "presentation/KXCamera.h"
#include "presentation/KXCameraStateName.h"
#include "session/Session.h"
#include "support/FrameTouchInput.h"
#include "support/TownScript.h"
#include "support/TownScriptWorld.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulation.h"

namespace town::test {

namespace {

using platform::InputEvent;
using platform::Vector2;
using platform::Vector3;
using Kind = InputEvent::Kind;

KXCamera& Camera(TownScript& script) {
    const std::shared_ptr<KXCamera>& camera = script.Town().TheSession().TheCamera;
    if (!camera || !camera->SceneCamera())
        throw InvalidOperationException("the session has no world camera (needs \"road\": true)");
    return *camera;
}

// A point [x, y] of the step (screen pixels, origin bottom left).
Vector2 Point(const DictPtr& step, const std::string& key) {
    const Value* value = step->Find(key);
    const ListPtr xy = value && value->IsList() ? value->AsList() : nullptr;
    if (!xy || xy->Count() != 2)
        throw ArgumentException("needs \"" + key + "\": [x, y] in screen pixels");
    return Vector2(static_cast<float>(xy->Get(0).NumberAsDouble()),
                   static_cast<float>(xy->Get(1).NumberAsDouble()));
}

int Frames(const DictPtr& step, const std::string& key, int fallback) {
    const int frames = step->ContainsKey(key) ? MVUtils::LoadInt(step, key) : fallback;
    if (frames < 0) throw ArgumentException("\"" + key + "\" must not be negative");
    return frames;
}

// A queued gesture's step: the frames are queued on its first call; it finishes once the
// input stage has taken the last of them.
bool Played(TownScript& script, const DictPtr& step,
            const std::function<void(FrameTouchInput&)>& queue) {
    Camera(script);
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

// {from, to, frames (10), hold (0)}: a finger goes down at from, moves to it in equal steps
// over that many frames, rests there for hold frames and lifts. The recogniser begins the drag
// at the first step that leaves its tolerance: the camera follows from there.
bool Drag(TownScript& script, const DictPtr& step) {
    const Vector2 from = Point(step, "from");
    const Vector2 to = Point(step, "to");
    const int frames = std::max(1, Frames(step, "frames", 10));
    const int hold = Frames(step, "hold", 0);
    return Played(script, step, [&](FrameTouchInput& touches) {
        touches.AddFrame({FrameTouchInput::Touch(Kind::TouchDown, 0, from)});
        for (int i = 1; i <= frames; ++i) {
            const float share = static_cast<float>(i) / static_cast<float>(frames);
            touches.AddFrame(
                {FrameTouchInput::Touch(Kind::TouchMove, 0, from + (to - from) * share)});
        }
        for (int i = 0; i < hold; ++i) touches.AddFrame({});
        touches.AddFrame({FrameTouchInput::Touch(Kind::TouchUp, 0, to)});
    });
}

// {centre, from, to, frames (10)}: two fingers on a level line through the centre, from pixels
// apart to that many apart in equal steps, then lifted ("at" is the step's time). The recogniser
// begins the pinch once their distance has changed by its tolerance: the camera zooms from there.
bool Pinch(TownScript& script, const DictPtr& step) {
    const Vector2 at = Point(step, "centre");
    const float from = MVUtils::LoadFloat(step, "from");
    const float to = MVUtils::LoadFloat(step, "to");
    const int frames = std::max(1, Frames(step, "frames", 10));
    return Played(script, step, [&](FrameTouchInput& touches) {
        const auto pair = [&](Kind kind, float distance) {
            const Vector2 half(distance * 0.5f, 0.0f);
            return std::vector<InputEvent>{FrameTouchInput::Touch(kind, 0, at - half),
                                           FrameTouchInput::Touch(kind, 1, at + half)};
        };
        touches.AddFrame(pair(Kind::TouchDown, from));
        for (int i = 1; i <= frames; ++i)
            touches.AddFrame(
                pair(Kind::TouchMove, from + (to - from) * static_cast<float>(i) / frames));
        touches.AddFrame(pair(Kind::TouchUp, to));
    });
}

// {state, frames (600)}: waits until the camera is in the state; a failure after that many
// frames.
bool WaitCamera(TownScript& script, const DictPtr& step) {
    const std::string state = MVUtils::LoadString(step, "state").value_or("");
    const std::string now = KXCameraStateName(Camera(script));
    if (now == state) {
        step->Remove("_left");
        return true;
    }
    const int left =
        step->ContainsKey("_left") ? MVUtils::LoadInt(step, "_left") : Frames(step, "frames", 600);
    if (left <= 0) throw std::runtime_error("the camera is still " + now + ", not " + state);
    step->Set("_left", left - 1);
    return false;
}

// The ground point under the screen's centre.
Vector3 Focus(const platform::Camera& camera) {
    const platform::Ray ray = camera.ScreenPointToRay(
        Vector3(platform::Screen::width() * 0.5f, platform::Screen::height() * 0.5f, 0.0f));
    if (ray.direction.z >= 0.0f) throw std::runtime_error("the camera does not look down");
    return ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
}

std::string Describe(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

// {"camera": {state, position [x, y, z], size, tolerance (0.01), world (true: the world is
// seen through this camera), extents ("inside" or "outside": the ground point under the
// screen's centre against the terrain's camera extents, edges and tolerance counting as
// inside)}}: each key given is checked.
bool ExpectCamera(TownScript& script, const DictPtr& step) {
    const DictPtr expected = MVUtils::LoadDict(step, "camera");
    KXCamera& camera = Camera(script);
    const platform::Camera& scene = *camera.SceneCamera();
    const float tolerance =
        expected->ContainsKey("tolerance") ? MVUtils::LoadFloat(expected, "tolerance") : 0.01f;
    if (const auto state = MVUtils::LoadString(expected, "state")) {
        const std::string now = KXCameraStateName(camera);
        if (now != *state) throw std::runtime_error("the camera is " + now + ", not " + *state);
    }
    if (expected->ContainsKey("position")) {
        const ListPtr xyz = MVUtils::LoadList(expected, "position", ListKind::Any);
        if (xyz->Count() != 3) throw ArgumentException("\"position\" must be [x, y, z]");
        const Vector3 want(static_cast<float>(xyz->Get(0).NumberAsDouble()),
                           static_cast<float>(xyz->Get(1).NumberAsDouble()),
                           static_cast<float>(xyz->Get(2).NumberAsDouble()));
        const Vector3 at = scene.transform()->position();
        if (std::fabs(at.x - want.x) > tolerance || std::fabs(at.y - want.y) > tolerance ||
            std::fabs(at.z - want.z) > tolerance)
            throw std::runtime_error("the camera is at " + Describe(at) + ", not " +
                                     Describe(want));
    }
    if (expected->ContainsKey("size")) {
        const float want = MVUtils::LoadFloat(expected, "size");
        if (std::fabs(scene.orthographicSize - want) > tolerance)
            throw std::runtime_error("the camera's size is " +
                                     std::to_string(scene.orthographicSize) + ", not " +
                                     std::to_string(want));
    }
    if (MVUtils::LoadBool(expected, "world", false)) {
        const Simulation* world = script.TheGame().simulation.get();
        if (!world || world->TheCamera() != &scene)
            throw std::runtime_error("the world is not seen through the world camera");
    }
    if (const auto side = MVUtils::LoadString(expected, "extents")) {
        const Terrain* terrain = script.TheGame().terrain.get();
        if (!terrain || !terrain->CameraExtents())
            throw std::runtime_error("the terrain has no camera extents");
        const AlignedBox& box = *terrain->CameraExtents();
        const Vector3 focus = Focus(scene);
        const bool inside = focus.x >= box.xmin - tolerance && focus.x <= box.xmax + tolerance &&
                            focus.y >= box.ymin - tolerance && focus.y <= box.ymax + tolerance;
        if (inside != (*side == "inside"))
            throw std::runtime_error(
                "the camera looks at " + Describe(focus) + ", " + (inside ? "inside" : "outside") +
                " the extents x " + std::to_string(box.xmin) + ".." + std::to_string(box.xmax) +
                ", y " + std::to_string(box.ymin) + ".." + std::to_string(box.ymax));
    }
    return true;
}

}  // namespace

void RegisterCameraVerbs() {
    TownScript::AddVerb("drag", &Drag);
    TownScript::AddVerb("pinch", &Pinch);
    TownScript::AddVerb("wait_camera", &WaitCamera);
    TownScript::AddExpectation("camera", &ExpectCamera);
}

}  // namespace town::test
