// The drop display service answered by basic sprites, the camera's billboard rule and the
// world's particle system.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "economy/rewards/DropDisplayService.h"

namespace town {

class BasicDropDisplay : public DropDisplayService {
  public:
    BasicDropDisplay();
    ~BasicDropDisplay() override;

    std::shared_ptr<IDisplayController> MakeSprite(const std::optional<std::string>& material,
                                                   const std::optional<std::string>& texture,
                                                   float width, float height, float hitWidth,
                                                   float hitHeight,
                                                   const std::string& name) override;
    void ResizeSprite(IDisplayController& sprite, float width, float height) override;
    std::shared_ptr<IDisplayController> MakeDebugSprite(IDisplayController& drop,
                                                        const std::string& name) override;
    void ResetRotation(IDisplayController& sprite) override;
    void RequestParticles(Simulation* world, const std::string& effect, ItemDrop& drop) override;
    void RemoveParticles(Simulation* world, ItemDrop& drop) override;

  private:
    class ParticleClient;

    // The last effect asked for per pooled drop, so a tap's clean-up can withdraw it.
    std::map<const ItemDrop*, std::shared_ptr<ParticleClient>> particleClients_;
};

}  // namespace town
