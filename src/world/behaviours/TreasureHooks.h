// What the treasure behaviour asks of the layers above it (the chest's spawner, the records, the
// play mode's reward view): installed at start-up by session/LayerHooks.cpp. A step not
// installed is skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "content/Reward.h"
#include "economy/rewards/RewardDropService.h"
#include "gamestate/Identity.h"
#include "platform/engine/Vector3.h"

namespace town {

class BaseTransitionBinding;
class Simulated;
class Simulation;

struct TreasureHooks {
    // The reward's pick-up drops thrown from a world point at now, without bonus.
    static inline std::function<RewardDropService::DropIds(
        const RewardPtr& reward, Simulation&, platform::Vector3 position, uint64_t now)>
        GenerateDropsAt;
    // Records "tu" for the chest that starts uncovering.
    static inline std::function<void(Simulation&, Simulated& chest, uint64_t completionTime)>
        RecordUncover;
    // A claimed chest at home: its spawner is told, then "tc" is recorded with the reward
    // (empty when the roll gave none) and the drop, and its pickup registered.
    static inline std::function<void(Simulation&, Simulated& chest, const RewardPtr& reward,
                                     const std::optional<Identity>& dropId)>
        Collected;
    // A claimed chest in a friend's town: the reward tallied in the player's backend data.
    static inline std::function<void(Simulation&, Simulated& chest, const RewardPtr& reward)>
        CollectedInFriendTown;
    // The selection transition that shows the chest's reward and sends it CLICKED.
    static inline std::function<std::shared_ptr<BaseTransitionBinding>(Simulated& chest)>
        ShowRewardTransition;
};

}  // namespace town
