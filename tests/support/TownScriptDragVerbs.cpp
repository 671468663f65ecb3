// The town-script verbs of a finger that pulls something out of the GUI into the town:
// "drag_out" from a GUI element (a good's icon on the goods column) onto a world object, and
// "lift" of a finger left held there, played through the real input frame by frame.
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Screen.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "session/modes/DragFeeding.h"
#include "support/FrameTouchInput.h"
#include "support/TownScript.h"
#include "support/TownScriptWorld.h"

namespace town::test {

namespace {

using platform::Vector2;
using Kind = platform::InputEvent::Kind;

// After the finger lifts: one frame for the release, one for the mode it goes back to.
constexpr int kFramesAfterLift = 2;

// Where a finger left down by "drag_out" rests, until "lift".
std::optional<Vector2> heldAt;

// The step lasts until the input has taken its frames and the frames after them have run.
bool Settled(FrameTouchInput& touches, const DictPtr& step) {
    if (touches.PendingFrames() != 0) return false;
    const int after = MVUtils::LoadInt(step, "_queued");
    if (after < kFramesAfterLift) {
        step->Set("_queued", after + 1);
        return false;
    }
    step->Remove("_queued");
    return true;
}

// Where the finger offers the dragged good to the object: the drag tests a point off the
// finger, so the finger rests that far from the object's tap point.
Vector2 OfferPoint(TownScript& script, const DictPtr& step) {
    const std::shared_ptr<KXCamera>& camera = script.Town().TheSession().TheCamera;
    if (!camera || !camera->SceneCamera())
        throw InvalidOperationException("the session has no world camera");
    return ObjectTapPoint(script, *camera, Object(script, step)) +
           Session::DragFeeding::FINGER_OFFSET;
}

// {from: guidance id or name, target, frames (10), hold (0), lift (true)}: a finger goes down
// on the middle of the element and moves in equal steps over that many frames to where the
// good offers itself to the target; the last step aims again at where the target is then, as a
// resident walks. There the finger rests for hold frames and lifts, or stays down with
// "lift": false.
bool DragOut(TownScript& script, const DictPtr& step) {
    FrameTouchInput& touches = Touches(script);
    if (touches.PendingFrames() != 0) return false;
    if (!step->ContainsKey("_aimed")) {
        const std::string id = MVUtils::LoadString(step, "from").value_or("");
        if (id.empty()) throw ArgumentException("needs \"from\": a guidance id or a child's name");
        std::shared_ptr<KXGUIElement> element = FindGuiElement(script.Town().TheSession(), id);
        if (!element || !element->IsActive())
            throw KeyNotFoundException("no shown GUI element " + id);
        // GUI positions run from the top left, touches from the bottom left.
        const Vector2 gui = element->GetScreenPosition();
        const Vector2 from(gui.x, static_cast<float>(platform::Screen::height()) - gui.y);
        const Vector2 to = OfferPoint(script, step);
        const int frames = std::max(1, MVUtils::LoadInt(step, "frames", 10));
        touches.AddFrame({FrameTouchInput::Touch(Kind::TouchDown, 0, from)});
        for (int i = 1; i < frames; ++i) {
            const float share = static_cast<float>(i) / static_cast<float>(frames);
            touches.AddFrame(
                {FrameTouchInput::Touch(Kind::TouchMove, 0, from + (to - from) * share)});
        }
        step->Set("_aimed", true);
        return false;
    }
    if (!step->ContainsKey("_queued")) {
        const Vector2 to = OfferPoint(script, step);
        touches.AddFrame({FrameTouchInput::Touch(Kind::TouchMove, 0, to)});
        const int hold = std::max(0, MVUtils::LoadInt(step, "hold", 0));
        for (int i = 0; i < hold; ++i) touches.AddFrame({});
        if (MVUtils::LoadBool(step, "lift", true)) {
            touches.AddFrame({FrameTouchInput::Touch(Kind::TouchUp, 0, to)});
            heldAt.reset();
        } else {
            heldAt = to;
        }
        step->Set("_queued", 0);
        return false;
    }
    if (!Settled(touches, step)) return false;
    step->Remove("_aimed");
    return true;
}

// {}: the finger that "drag_out" left down lifts where it rests.
bool Lift(TownScript& script, const DictPtr& step) {
    FrameTouchInput& touches = Touches(script);
    if (!step->ContainsKey("_queued")) {
        if (touches.PendingFrames() != 0) return false;
        if (!heldAt) throw InvalidOperationException("no finger is held down");
        touches.AddFrame({FrameTouchInput::Touch(Kind::TouchUp, 0, *heldAt)});
        heldAt.reset();
        step->Set("_queued", 0);
        return false;
    }
    return Settled(touches, step);
}

}  // namespace

void RegisterDragVerbs() {
    TownScript::AddVerb("drag_out", &DragOut);
    TownScript::AddVerb("lift", &Lift);
}

}  // namespace town::test
