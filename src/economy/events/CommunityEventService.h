// What a completed quest tells the community events: the quest records ask, the economy's
// community event manager answers.
#pragma once

#include <cstdint>

namespace town {

// Service: a game's services.communityEvents (the game a quest record applies to). Without it
// the events are not told.
class CommunityEventService {
  public:
    virtual ~CommunityEventService() = default;

    // A quest completed: the events may show their banner at once; nothing without a manager.
    virtual void QuestComplete(uint32_t questId) = 0;
};

}  // namespace town
