// The recorded action "ugb": a building's upgrade started, its worker sent to it.
#pragma once

#include <cstdint>
#include <memory>

#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Targets the building; the player causes it. It makes no pickup.
class UpgradeStartAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "ugb";

    // Sets the building's upgrade complete time to now + its upgrade time and keeps it.
    explicit UpgradeStartAction(Simulated& building);
    // The reader's form.
    UpgradeStartAction(Identity target, int32_t did, bool upgraded, uint64_t upgradeCompleteTime,
                       uint32_t entityType);
    void Initialize(int32_t did, bool upgraded, uint64_t upgradeCompleteTime, uint32_t entityType);

    // "did", "upgrade_complete_time" (default 0), "upgraded" (a required boolean),
    // "entityType".
    static std::shared_ptr<UpgradeStartAction> FromDict(const DictPtr& data);
    // The envelope, "did", "upgrade_complete_time", "activatedTime" null, "upgraded",
    // "entityType".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "UpgradeStartAction"; }
    // The saved entry's "upgrade_finish_time"; in the running game's world the building's
    // complete time, a new worker employed on it and UPGRADE sent from that worker.
    void Confirm(const DictPtr& gameState) override;

    int32_t Did() const { return dId; }
    bool Upgraded() const { return upgraded; }
    uint64_t UpgradeCompleteTime() const { return upgradeCompleteTime; }
    uint32_t EntityTypeFlags() const { return entityType; }

  private:
    int32_t dId = 0;
    bool upgraded = false;
    uint64_t upgradeCompleteTime = 0;
    uint32_t entityType = 0;
};

}  // namespace town
