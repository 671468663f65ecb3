// What the world behaviours ask of the layers above them (records, reward drops, economy
// managers, the task manager, the game hub, the play modes' controls and transitions): each step is
// installed at start-up by session/LayerHooks.cpp. A step not installed (a bare world in a test or
// tool) is skipped and answers its default.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Cost.h"
#include "content/Reward.h"
#include "foundation/Value.h"
#include "gamestate/Identity.h"
#include "presentation/BillboardDelegate.h"
#include "session/modes/IControlBinding.h"

namespace town {

class BaseTransitionBinding;
class IDisplayController;
class PersistedSimulatedAction;
class ResidentEntity;
class Session;
class Simulated;
class Simulation;

class BehaviourHooks {
  public:
    using ControlPtr = std::shared_ptr<IControlBinding>;
    using RecordPtr = std::shared_ptr<PersistedSimulatedAction>;

    // The play modes' buttons of a selected building.
    static inline std::function<ControlPtr(Simulated& toStash, bool enabled, std::string error)>
        StashControl;
    static inline std::function<ControlPtr(Simulated& toSell, bool enabled, std::string error)>
        SellControl;
    static inline std::function<ControlPtr()> AcceptPlacementControl;
    // simulation may be null.
    static inline std::function<ControlPtr(Simulated& toRotate, bool enabled,
                                           Simulation* simulation)>
        RotateControl;
    static inline std::function<ControlPtr()> RejectControl;
    // The "Clear" control of a debris, labelled with its clear cost.
    static inline std::function<ControlPtr(Simulated& debris)> ClearDebrisControl;

    // The feature manager's answer (false without one).
    static inline std::function<bool(Simulation&, std::string_view feature)> CheckFeature;
    // The crafting manager's first slot count of the building; -1 without a slot table.
    static inline std::function<int32_t(Simulation&, int32_t buildingDid)> GetInitialSlots;
    // Whether the crafting manager has a craft running in the building.
    static inline std::function<bool(Simulation&, const Identity& building)> Crafting;
    // The task manager's sources of a match bonus for the building, in its order.
    static inline std::function<std::vector<int32_t>(Simulation&, const Identity& building)>
        MatchBonusSourcesForTarget;

    // The new-building and rush-build records of a building.
    static inline std::function<RecordPtr(Simulated& building, const CostPtr& cost)>
        NewBuildingRecord;
    static inline std::function<RecordPtr(Simulated& building, const CostPtr& cost,
                                          uint64_t readyTime)>
        RushBuildRecord;

    // Game.selected := the object (null clears it).
    static inline std::function<void(Simulation&, Simulated* selected)> SetSelected;
    // Opens the timebar group over the game's selected object.
    static inline std::function<void(Session&)> OpenSelectedTimebar;
    // The session's game world; null when none.
    static inline std::function<Simulation*(Session&)> WorldOf;
    // Cancels the game's local notification of that label.
    static inline std::function<void(Simulation&, const std::string& label)> CancelNotification;
    // The world camera's billboard rule for the pieces of a rising scaffolding.
    static inline BillboardDelegate CameraBillboard;
    // A building's picture back to its normal look once construction ends: opaque white for a
    // mesh without an alpha texture, no mask for a sprite.
    static inline std::function<void(IDisplayController&)> EndConstructionLook;
    // Puts a resident into the crowd manager.
    static inline std::function<void(const std::shared_ptr<ResidentEntity>&)> AddSwarmResident;

    // Activation and rent of buildings.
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
    // Records "cu" for the building's finished upgrade with its reward (none when nothing was
    // drawn) and the drop, and registers its pickup.
    static inline std::function<void(Simulation&, Simulated& building, const RewardPtr& reward,
                                     const std::optional<Identity>& dropId)>
        RecordUpgradeComplete;
    // A rushed upgrade reaches the saved game at once: the cost is paid when the player can,
    // and under the game-state lock the building's entry loses "upgrade_finish_time", gets
    // "upgrade_level" = level and the spend, then "game.json" is saved.
    static inline std::function<void(Simulation&, Simulated& building, const CostPtr& cost,
                                     int32_t level)>
        SaveUpgradeRush;
    // Records "m" for a building back from the inventory with the residents that came (none:
    // no list).
    static inline std::function<void(Simulation&, Simulated& building,
                                     const ResidentList& residents)>
        RecordMove;
    // Records "cmb" for a resident's match bonus paid out at the building, with the building's
    // drop data and the drop, and registers its pickup.
    static inline std::function<void(Simulation&, Simulated& resident, Simulated& building,
                                     const RewardPtr& bonus, const std::optional<Identity>& dropId)>
        RecordBuildingMatchBonus;
    // Records "rr" for a rushed rent period.
    static inline std::function<void(Simulation&, Simulated& building, const CostPtr& cost,
                                     uint64_t rentReadyTime)>
        RecordRushRent;

    // Records "dc" for the collected debris with its drop and registers its pickup; a null
    // reward when nothing dropped.
    static inline std::function<void(Simulation&, Simulated& debris, const RewardPtr& reward,
                                     const std::optional<Identity>& dropId)>
        RecordCompleteDebris;
    // Records "rd" for a rushed clearing.
    static inline std::function<void(Simulation&, Simulated& debris, const CostPtr& cost,
                                     uint64_t readyTime)>
        RecordRushDebris;
    // Crafting in buildings. A running craft of a building's slot with what its recipe says of
    // it; the recipe's part is empty (hasRecipe false) when the content lacks the recipe.
    struct SlotCraft {
        int32_t recipeId = 0;
        uint64_t readyTime = 0;
        RewardPtr reward;
        bool hasRecipe = false;
        uint64_t craftTime = 0;
        CostPtr rushCost;
        std::optional<std::string> readySoundImmediate;
        std::optional<std::string> readySoundBeat;
        float beatLength = 1.0f;
    };
    // The crafting manager's craft in the building's slot; none when the slot has none.
    static inline std::function<std::optional<SlotCraft>(Simulation&, const Identity& building,
                                                         int32_t slot)>
        CraftInSlot;
    // Takes the slot's craft out of the crafting manager.
    static inline std::function<void(Simulation&, const Identity& building, int32_t slot)>
        RemoveCraft;
    // The name of the recipe of that did; none when the crafting manager knows no such recipe.
    static inline std::function<std::optional<std::string>(Simulation&, int32_t did)> RecipeName;
    // Records "cf" for the slot's finished craft and its reward.
    static inline std::function<void(Simulation&, Simulated& building, int32_t slot,
                                     const RewardPtr& reward)>
        RecordCraftComplete;
    // Records "cc" for the collected craft rewards with the drop and registers its pickup.
    static inline std::function<void(Simulation&, Simulated& building, const RewardPtr& reward,
                                     const std::optional<Identity>& dropId)>
        RecordCraftCollect;
    // Records "rc" for the rushed craft of the slot with the ready time it had before the rush.
    static inline std::function<void(Simulation&, Simulated& building, int32_t slot,
                                     const CostPtr& cost, uint64_t readyTime,
                                     const RewardPtr& reward)>
        RecordRushCraft;

    // Whether the debug switch for free object placement is on.
    static inline std::function<bool(Simulation&)> FreePlacement;
    // Posts the value under the key in the session's mailbox, warning of a value already
    // waiting there when asked.
    static inline std::function<void(Session&, const std::string& key, Value value,
                                     bool warnDuplicate)>
        PostToMailbox;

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
