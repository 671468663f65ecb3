// The recorded action "cca": the player dressed a resident in another costume.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

class ChangeCostumeAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "cca";

    // The held trigger type; the submission trigger is "ChangeCostumeAction", which the
    // "change_costume" condition listens for.
    static constexpr const char* HELD_TRIGGER_TYPE = "ChangeCostume";

    ChangeCostumeAction(Identity target, int32_t costumeDID);
    // The resident's identity, did and type word are taken as its world-object fields.
    ChangeCostumeAction(const Simulated& resident, int32_t costumeDID);

    // "target", the world-object fields and "costume_did" are required.
    static std::shared_ptr<ChangeCostumeAction> FromDict(const DictPtr& data);
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    std::string TriggerTypeName() const override { return "ChangeCostumeAction"; }
    // The world-object data and "costume_id", the costume did.
    void AddMoreDataToTrigger(DictPtr& data) override;
    // The base replay; then, when the resident is in the world and the costume is known, the
    // resident's costume did is set and it is dressed.
    void Apply(Game& game, uint64_t utcNow) override;
    // "costume_did" on the "units" entry labelled with the target (nothing without one).
    void Confirm(const DictPtr& gameState) override;

    int32_t CostumeDID() const { return m_nCostumeDID; }

  private:
    int32_t m_nCostumeDID;
};

}  // namespace town
