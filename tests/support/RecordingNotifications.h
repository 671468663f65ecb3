// A notification service that hands the test each label cancelled.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "services/store/NotificationService.h"

namespace town::test {

class RecordingNotifications : public NotificationService {
  public:
    explicit RecordingNotifications(std::function<void(const std::string& label)> cancelled)
        : cancelled_(std::move(cancelled)) {}

    void CancelNotification(const std::string& label) override { cancelled_(label); }

  private:
    std::function<void(const std::string& label)> cancelled_;
};

}  // namespace town::test
