// A micro-event status service answered by the test, and the GUI session service that hands
// every session a bundle holding it (the session's managers stay the real ones).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "gamestate/GameServices.h"
#include "presentation/SessionGuiService.h"
#include "quests/MicroEventStatusService.h"

namespace town::test {

class MicroEventTable : public MicroEventStatusService {
  public:
    using Answer = std::function<std::optional<MicroEventStatus>(int32_t did)>;
    explicit MicroEventTable(Answer answer) : answer_(std::move(answer)) {}

    std::optional<MicroEventStatus> RunningMicroEvent(int32_t did) override { return answer_(did); }

  private:
    Answer answer_;
};

class SessionsWithMicroEvents : public SessionGuiService {
  public:
    explicit SessionsWithMicroEvents(MicroEventTable::Answer answer) {
        services_.microEvents = std::make_unique<MicroEventTable>(std::move(answer));
    }

    GameServices* ServicesOf(Session&) override { return &services_; }

  private:
    GameServices services_;
};

}  // namespace town::test
