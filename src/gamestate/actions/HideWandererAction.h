// The recorded action "hw": a wanderer at the end of its flight, hidden until a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

class HideWandererAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "hw";

    HideWandererAction(Identity target, int32_t did, uint64_t hideExpiresAt);
    HideWandererAction(const Simulated& wanderer, uint64_t hideExpiresAt);

    // "target", "did" and "hideExpiresAt" are required.
    static std::shared_ptr<HideWandererAction> FromDict(const DictPtr& data);
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    std::string TriggerTypeName() const override { return "HideWandererAction"; }
    // The wanderer, when in the world, loses its pending commands and hides until the time.
    void Apply(Game& game, uint64_t utcNow) override;
    // "hide_expires_at" on the saved entry labelled with the target (nothing without one).
    void Confirm(const DictPtr& gameState) override;

    uint64_t HideExpiresAt() const { return hideExpiresAt; }

  private:
    int32_t dId;
    uint64_t hideExpiresAt;
};

}  // namespace town
