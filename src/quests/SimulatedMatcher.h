// Matches the world object a trigger names: its identity, definition id and type word.
#pragma once

#include <memory>

#include "quests/Matcher.h"

namespace town {

class SimulatedMatcher : public Matcher {
  public:
    static constexpr const char* INSTANCE_ID = "simulated_guid";
    static constexpr const char* DEFINITION_ID = "simulated_id";
    static constexpr const char* TYPE = "simulated_type";

    static std::unique_ptr<SimulatedMatcher> FromDict(const DictPtr& dict);
    // The blueprint name of the type and did ("simulated with did N" when there is none); else
    // the name of the object with the identity ("simulated with id X" without a game or such
    // an object); else empty text.
    std::string DescribeSubject(Game* game) const override;
};

}  // namespace town
