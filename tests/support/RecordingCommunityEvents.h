// A community event service that hands the test each completed quest it is told of.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "economy/events/CommunityEventService.h"

namespace town::test {

class RecordingCommunityEvents : public CommunityEventService {
  public:
    explicit RecordingCommunityEvents(std::function<void(uint32_t questId)> told)
        : told_(std::move(told)) {}

    void QuestComplete(uint32_t questId) override { told_(questId); }

  private:
    std::function<void(uint32_t questId)> told_;
};

}  // namespace town::test
