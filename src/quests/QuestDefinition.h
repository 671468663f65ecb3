// One quest of the quest files: so far only its name.
#pragma once

#include <string>

namespace town {

class QuestDefinition {
  public:
    // The localisation key of the quest's name.
    std::string Name;
};

}  // namespace town
