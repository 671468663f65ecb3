// What the activation and rent states of buildings ask of the layers above them (their records,
// the reward drops, the task manager's display states, the play modes' transitions): installed at
// start-up by session/LayerHooks.cpp. A step not installed (a bare world) is skipped and answers
// its default.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "content/Reward.h"
#include "gamestate/Identity.h"

namespace town {

class BaseTransitionBinding;
class Simulated;
class Simulation;

class BuildingStateHooks {
  public:
    using ResidentList = std::optional<std::vector<Simulated*>>;
    // The identities of the drops made, in creation order; none when no drop was generated.
    using DropIds = std::optional<std::vector<Identity>>;

    // The reward's pick-up drops thrown from the building's thought bubble at now.
    static inline std::function<DropIds(const RewardPtr& reward, Simulation&, Simulated& building,
                                        uint64_t now)>
        GenerateRewardDrops;

    // Records "cb" for the opened building with its drop and registers its pickup.
    static inline std::function<void(Simulation&, Simulated& building,
                                     const ResidentList& residents, const RewardPtr& reward,
                                     const std::optional<Identity>& dropId)>
        RecordCompleteBuilding;
    // Records "cr" with the next rent ready time and the drop, and registers its pickup.
    static inline std::function<void(Simulation&, Simulated& building, const RewardPtr& reward,
                                     uint64_t rentReadyTime, const std::optional<Identity>& dropId)>
        RecordCollectRent;
    // Records "rr" for a rushed rent period.
    static inline std::function<void(Simulation&, Simulated& building, const CostPtr& cost,
                                     uint64_t rentReadyTime)>
        RecordRushRent;

    // The display state of a task standing at the building, which then remembers returnState;
    // none when no such task shows one.
    static inline std::function<std::optional<std::string>(Simulation&, const Simulated& building,
                                                           const std::string& returnState)>
        TaskDisplayState;
    // Whether the task manager has an active task for the did (and identity, when given).
    static inline std::function<bool(Simulation&, int32_t did, const std::optional<Identity>& id,
                                     bool includeReadyToCollect)>
        HasActiveTasks;

    // The selection transitions of a craft building and of a vendor.
    static inline std::function<std::shared_ptr<BaseTransitionBinding>(Simulated& building)>
        BrowseRecipesTransition;
    static inline std::function<std::shared_ptr<BaseTransitionBinding>(Simulated& building)>
        VendingTransition;
};

}  // namespace town
