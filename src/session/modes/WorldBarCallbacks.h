// What the timebar and the namebar of the selection share: the host position, the way back to
// play without a selection, and the residents tasked at the object with their tap handler.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Vector3.h"
#include "session/Session.h"

namespace town {

class Simulated;

class WorldBarCallbacks {
  public:
    // The mailbox key under which a tapped task character's did is posted.
    static constexpr const char* TASK_CHARACTER_SELECT = "task_character_select";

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
