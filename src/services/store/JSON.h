// A small JSON reader component: nested tables and lists whose leaf values are all texts.
#pragma once

#include <string_view>

#include "foundation/Value.h"
#include "platform/engine/Component.h"

namespace town {

// Nothing calls it; the game reads JSON with foundation's Json.
class JSON : public platform::Component {
  public:
    // Objects become dictionaries, arrays lists, and every number, flag and null its JSON
    // text ("12", "true", "null"); strings stay as they are. Malformed text is a
    // FormatException.
    static Value ParseJSON(std::string_view text);
};

}  // namespace town
