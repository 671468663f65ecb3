// The recorded action "tw": the player tapped a wanderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Changes nothing beyond the play time and its trigger, which conditions count.
class TapWandererAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "tw";

    TapWandererAction(Identity target, int32_t did);
    explicit TapWandererAction(const Simulated& wanderer);

    // "target" and "did" are required.
    static std::shared_ptr<TapWandererAction> FromDict(const DictPtr& data);
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "TapWandererAction"; }

  private:
    int32_t dId;
};

}  // namespace town
