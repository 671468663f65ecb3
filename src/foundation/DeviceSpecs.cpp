/*
 * Takes one snapshot of the platform screen at construction; exactly 250 dots per inch already
 * counts as dense.
 */
#include "foundation/DeviceSpecs.h"

#include "platform/engine/Screen.h"

namespace town {

DeviceSpec::DeviceSpec()
    : density(platform::Screen::dpi() >= DPI_DENSE ? ResolutionDensity::Dense
                                                   : ResolutionDensity::Standard),
      width(static_cast<float>(platform::Screen::width())),
      height(static_cast<float>(platform::Screen::height())) {}

}  // namespace town
