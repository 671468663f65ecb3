// Matches the micro event a trigger names, by "micro_event_id".
#pragma once

#include <memory>
#include <string>

#include "quests/Matcher.h"

namespace town {

class MicroEventMatcher : public Matcher {
  public:
    static constexpr const char* MICRO_EVENT_ID = "micro_event_id";

    static std::unique_ptr<MicroEventMatcher> FromDict(const DictPtr& dict);
    // The event's name with a game, else "did " and the target.
    std::string DescribeSubject(Game* game) const override;
};

}  // namespace town
