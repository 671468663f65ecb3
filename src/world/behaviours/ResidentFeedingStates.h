// The resident states of temptation, feeding and eating: "tempted", "not_tempted",
// "wait_delivery", "try_eat" and "eat".
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Vector3.h"
#include "world/behaviours/ResidentTransitionallyAnimating.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/SimulatedStateAction.h"
#include "world/simulation/SimulatedStateActionDefault.h"

namespace town {

class KXGUIElement;

// Reacts to a good shown to it: refused outright, gross, the wished good or another one (a
// resident without a wish takes every good as another one).
class Simulated::Resident::TemptedState : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    // Takes the thinking label and icon off.
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;

    // Puts the widget on the item bubble's bone with the scale and the bubble's rotation; logs
    // without an item bubble.
    static void AttachHelper(Simulated& simulated, KXGUIElement* widget, const std::string& bone,
                             const platform::Vector3& scale);
};

// A full resident refusing a good: "deny" for 2 s.
class Simulated::Resident::NotTemptedState : public Simulated::Resident::TransitionallyAnimating {
  public:
    std::string DisplayStateName() const override { return "deny"; }
    std::optional<std::string> DisplayThoughtStateName() const override { return std::nullopt; }
    std::optional<std::string> GetDisplayThoughtMaterial(Simulation&, Simulated&) override {
        return std::nullopt;
    }
    int32_t AnimationLength() const override { return 2; }

    // The timed entry, then queryable, the refusal sound and a second COMPLETE after 3 s.
    void Enter(Simulation& simulation, Simulated& simulated) override;
};

// Waits for a good to be delivered.
class Simulated::Resident::WaitingForDeliveryState : public Simulated::StateActionDefault {
  public:
    // The command stays in hand.
    void Enter(Simulation& simulation, Simulated& simulated) override;
    // Once the player has the wished good it is offered to the resident.
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

// Takes an offered good when the player has one.
class Simulated::Resident::TryEatState : public Simulated::StateAction {
  public:
    // The variable that asks the play mode to open the inventory at the missing good.
    static constexpr const char* REQUEST_OPEN_INVENTORY = "RequestOpenInventory";

    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;

    // The match bonus of the fed good: a forced bonus reward once, else the paytables' spins
    // (5 coins instead of a recipe while "recipe_drops" is locked); recorded as "emb" when
    // there is one.
    static void GenerateAndRecordBonusEarned(Simulation& simulation, Simulated& simulated,
                                             int32_t fedId);
};

// Eating for 3 s with the good in the thought bubble.
class Simulated::Resident::EatingState : public Simulated::Resident::TransitionallyAnimating {
  public:
    std::string DisplayStateName() const override { return "eat"; }
    std::optional<std::string> DisplayThoughtStateName() const override { return "hungry"; }
    // The wished good's icon.
    std::optional<std::string> GetDisplayThoughtMaterial(Simulation& simulation,
                                                         Simulated& simulated) override;
    int32_t AnimationLength() const override { return 3; }

    // The timed entry, then the good spent and paid, the mask's "consume" and the crumbs.
    void Enter(Simulation& simulation, Simulated& simulated) override;
    // The timed exit, the sound "EatComplete" and no wish.
    void Leave(Simulation& simulation, Simulated& simulated) override;

    // Spends the wished good, rolls and drops its reward and records "fu"; a roll that pays
    // nothing records "fu" without a reward or drop. Given a building (a resident fed inside
    // it), the drops come from the building, its thought bubble showing "bonus_ready" meanwhile.
    static void SpawnAndRecordRewards(Simulation& simulation, Simulated& simulated,
                                      Simulated* building = nullptr);
};

}  // namespace town
