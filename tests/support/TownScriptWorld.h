// What the town-script verbs of the world share: the town's world, a step's target object and
// the frame-by-frame touches that reach the engine's input.
#pragma once

#include <memory>
#include <string>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "platform/engine/Vector2.h"
#include "support/FrameTouchInput.h"
#include "support/TownScript.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {
class KXCamera;
class KXGUIElement;
class Session;
}  // namespace town

namespace town::test {

inline Simulation& World(TownScript& script) {
    Game& game = script.TheGame();
    if (!game.simulation) throw InvalidOperationException("the game has no world");
    return *game.simulation;
}

// The object the step's "target" names.
inline Simulated& Object(TownScript& script, const DictPtr& step) {
    const std::string target = MVUtils::LoadString(step, "target").value_or("");
    Simulated* object = World(script).FindSimulated(script.Target(target));
    if (!object) throw KeyNotFoundException("no object " + target);
    return *object;
}

// The town's frame-by-frame touches, installed as the engine's input on first use.
inline FrameTouchInput& Touches(TownScript& script) {
    platform::InputSystem& input = script.Town().Host().input();
    auto touches = std::dynamic_pointer_cast<FrameTouchInput>(input.Source());
    if (!touches) {
        touches = std::make_shared<FrameTouchInput>();
        input.SetSource(touches);
    }
    return *touches;
}

// Where a finger would touch the object on the screen (origin bottom left), as the play mode's
// pick finds it (TownScriptTapVerbs.cpp).
platform::Vector2 ObjectTapPoint(TownScript& script, const KXCamera& camera, Simulated& object);
// The shown GUI element of the guidance id, else of that name (TownScriptTapVerbs.cpp).
std::shared_ptr<KXGUIElement> FindGuiElement(Session& session, const std::string& id);

}  // namespace town::test
