// The town-script verbs of resident tasks: starting a task from the resident's window, and the
// "expect" of whether an object can be seen (a resident inside a building cannot).
#include <memory>
#include <stdexcept>
#include <string>

#include "economy/tasks/TaskManager.h"
#include "economy/tasks/TaskStartAction.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "support/TownScript.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town::test {

namespace {

Simulated& Object(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    const std::string target = MVUtils::LoadString(step, "target").value_or("");
    Simulated* object =
        game.simulation ? game.simulation->FindSimulated(script.Target(target)) : nullptr;
    if (!object) throw KeyNotFoundException("no object " + target);
    return *object;
}

// {target, task}: the resident window's start of the task: the task manager makes the active
// task (a free target chosen), every object refreshes its controls and "tsa" is recorded. A task
// that cannot start, or that is not the target resident's, fails the step.
bool StartTask(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    Simulated& resident = Object(script, step);
    const int32_t did = MVUtils::LoadInt(step, "task");
    if (!game.taskManager) throw InvalidOperationException("the game has no task manager");
    const TaskDataPtr definition = game.taskManager->GetTaskData(did, false);
    if (!definition) throw KeyNotFoundException("no task " + std::to_string(did));
    if (definition->m_nSourceDID() != resident.Entity()->DefinitionId())
        throw std::runtime_error("task " + std::to_string(did) + " is not for this resident");
    const TaskPtr task = game.taskManager->CreateActiveTask(game, did);
    if (!task) {
        const auto blocked =
            game.taskManager->GetTaskBlockedStatusString(game, definition.get(), -1);
        throw std::runtime_error("task " + std::to_string(did) + " cannot start" +
                                 (blocked ? ": " + *blocked : std::string()));
    }
    Simulation& world = *game.simulation;
    world.UpdateControls();
    if (world.ModifyGameState) world.ModifyGameState(std::make_shared<TaskStartAction>(task));
    return true;
}

// {"target", "visible"}: whether the object is shown.
bool ExpectVisible(TownScript& script, const DictPtr& step) {
    const bool expected = MVUtils::LoadBool(step, "visible");
    if (Object(script, step).Visible() != expected)
        throw std::runtime_error(std::string("the object is ") + (expected ? "hidden" : "shown"));
    return true;
}

}  // namespace

void RegisterTaskVerbs() {
    TownScript::AddVerb("task", &StartTask);
    TownScript::AddExpectation("visible", &ExpectVisible);
}

}  // namespace town::test
