// Small steps every resident state shares: self-commands, the click-only interaction, the
// active-task question, reading the invariable walking speed, sounds and the resources the
// states name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/Reward.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/commands/Command.h"

namespace town {

class Resource;

class ResidentSteps {
  public:
    ResidentSteps() = delete;

    // A command of the type from the resident to itself, due after delay seconds.
    static void SendSelf(Simulation& simulation, Simulated& simulated, Command::TYPE type,
                         uint64_t delay = 0);
    // Cancels every queued command of the type from the resident to itself.
    static void CancelSelf(Simulation& simulation, Simulated& simulated, Command::TYPE type);
    // A tap sends CLICKED and nothing else is possible.
    static void ClickOnly(Simulated& simulated);
    // The task manager lists an active task (ready-to-collect ones included) for the resident.
    static bool HasActiveTask(Simulation& simulation, const Simulated& simulated);
    static void SetHomeAvailable(Simulated& simulated, bool available);
    // Variable "speed" := invariable "base_speed" (kept when the blueprint has none).
    static void ResetSpeed(Simulated& simulated);
    // Stops where it stands: no search, no route, no slide left.
    static void StopWalking(Simulation& simulation, Simulated& simulated);

    // TASK with an active task, else WISH, to itself due now.
    static void TaskOrWish(Simulation& simulation, Simulated& simulated);
    static void PlaySound(Simulation& simulation, const std::string& soundId);
    // A timed animation's look: the display state and the thought bubble, with its picture when
    // there is one, else the thought state alone.
    static void ShowAnimation(Simulation& simulation, Simulated& simulated,
                              const std::string& displayState,
                              const std::optional<std::string>& thoughtState,
                              const std::optional<std::string>& thoughtMaterial);
    // A collected bonus chest to the analytics, and the seasonal-games currency it pays (when
    // the content has one) to the backend as food given to the resident.
    static void ReportBonusCollected(Simulation& simulation, Simulated& resident,
                                     const RewardPtr& bonus);
    // The resource of the did; null when the world has no resource manager or no such resource.
    static const Resource* ResourceOf(Simulation& simulation, std::optional<int32_t> did);
    // The resource's icon; none for an unknown resource or one without an icon.
    static std::optional<std::string> IconOf(Simulation& simulation, std::optional<int32_t> did);
};

}  // namespace town
