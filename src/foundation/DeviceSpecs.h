// The screen as the GUI sees it: pixel size, centre and whether its dots are dense.
#pragma once

#include "platform/engine/Vector3.h"

namespace town {

class DeviceSpec {
  public:
    enum class ResolutionDensity { Standard = 0, Dense = 1 };
    // Dots per inch from which a screen counts as dense.
    static constexpr float DPI_DENSE = 250;

    // Reads the screen's size and dots per inch now.
    DeviceSpec();

    float Width() const { return width; }
    float Height() const { return height; }
    ResolutionDensity Density() const { return density; }
    // (width / 2, height / 2, 0).
    platform::Vector3 Center3() const { return {width / 2, height / 2, 0}; }

  private:
    ResolutionDensity density;
    float width;
    float height;
};

}  // namespace town
