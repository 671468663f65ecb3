// Small steps the resident states share: commands to itself, the tap-only interaction, the
// task check, sounds and the resources they name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "world/simulation/Simulated.h"
#include "world/simulation/commands/Command.h"

namespace town {

class Resource;

class ResidentSteps {
  public:
    ResidentSteps() = delete;

    // A command of the type from the resident to itself, due after delay seconds.
    static void SendSelf(Simulation& simulation, const Simulated& simulated, Command::TYPE type,
                         uint64_t delay = 0);
    // A tap sends CLICKED and nothing else is possible.
    static void ClickOnly(Simulated& simulated);
    // The task manager lists an active task (ready-to-collect ones included) for the resident.
    static bool HasActiveTask(Simulation& simulation, const Simulated& simulated);
    // TASK with an active task, else WISH, to itself due now.
    static void TaskOrWish(Simulation& simulation, const Simulated& simulated);
    static void PlaySound(Simulation& simulation, const std::string& soundId);
    // The resource of the did; null when the world has no resource manager or no such resource.
    static const Resource* ResourceOf(Simulation& simulation, std::optional<int32_t> did);
    // The resource's icon; none for an unknown resource or one without an icon.
    static std::optional<std::string> IconOf(Simulation& simulation, std::optional<int32_t> did);
};

}  // namespace town
