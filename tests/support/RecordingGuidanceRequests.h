// A guidance request service that hands the test each session asked for instead of asking its
// guidance.
#pragma once

#include <functional>
#include <utility>

#include "guidance/GuidanceRequestService.h"

namespace town::test {

class RecordingGuidanceRequests : public GuidanceRequestService {
  public:
    explicit RecordingGuidanceRequests(std::function<void(Session&)> asked)
        : asked_(std::move(asked)) {}

    void RequestProcess(Session& session) override {
        if (asked_) asked_(session);
    }

  private:
    std::function<void(Session&)> asked_;
};

}  // namespace town::test
