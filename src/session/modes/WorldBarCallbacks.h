// What the timebar and the namebar of the selection share: the host position, the way back to
// play without a selection, and the residents tasked at the object with their tap handler.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gui/screens/WorldBar.h"
#include "platform/engine/Vector3.h"
#include "session/Session.h"

namespace town {

class Simulated;

class WorldBarCallbacks {
  public:
    // The mailbox key under which a tapped task character's did is posted.
    static constexpr const char* TASK_CHARACTER_SELECT = "task_character_select";

    // The variable of an object naming the unit (a world object) doing a task at it.
    static constexpr const char* TASK_SRC_UNIT = "TaskSrcUnit";

    // The game's selected object; null without a game or a selection.
    static Simulated* Selected(Session& session);
    // The unit the object's "TaskSrcUnit" names; null without one. Another kind of value there
    // is an InvalidCastException.
    static Simulated* TaskUnitOf(Simulated& object);
    // The bar is still the use a follower made of it: a pooled bar may serve another since.
    static bool StillShown(const std::shared_ptr<WorldBar>& bar, uint32_t use) {
        return bar && bar->SetupCount() == use;
    }

    // The screen position of the object (the remembered selection); (0, 0, 0) without it, a
    // game or a world.
    static std::function<platform::Vector3()> HostPosition(Session& session, Simulated* object);
    // "Playing" in a new screen context, without a selection.
    static void GoBackToPlaying(Session& session);
    // The resident dids of the active tasks aimed at the object, in order, without those whose
    // first active task has no time left.
    static std::shared_ptr<std::vector<int32_t>> TaskCharacters(Session& session,
                                                                Simulated& simulated);
    // Posts the tapped did under "task_character_select", replacing any older one quietly.
    static std::function<void(int32_t)> TaskCharacterClicked(Session& session);
};

}  // namespace town
