// A scene component naming the sprite and size of one border decoration.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace town {

// Carries the decor entry's data on its scene object; the border itself does not attach it.
class BorderObject : public platform::Component {
  public:
    std::string sprite;
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace town
