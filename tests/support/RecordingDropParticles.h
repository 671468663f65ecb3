// The drop display with the particle effects handed to the test instead of the world's particle
// system; sprites, outlines and rotation stay the real ones.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "presentation/BasicDropDisplay.h"

namespace town::test {

class RecordingDropParticles : public BasicDropDisplay {
  public:
    explicit RecordingDropParticles(std::function<void(const std::string& effect)> requested)
        : requested_(std::move(requested)) {}

    void RequestParticles(Simulation*, const std::string& effect, ItemDrop&) override {
        requested_(effect);
    }

  private:
    std::function<void(const std::string& effect)> requested_;
};

}  // namespace town::test
