#include "platform/services/AmazonGameServices.h"

#include <mutex>
#include <utility>

namespace town::platform {

namespace {

class UnavailableGameServices : public AmazonGameServices {
  public:
    bool IsServiceReady() const override { return false; }
    void SetServiceListeners(ReadyListener ready, ErrorListener notReady) override {
        std::lock_guard lock(mutex_);
        (void)ready;
        notReady_ = std::move(notReady);
    }
    void SetProfileListeners(ProfileListener received, ErrorListener failed) override {
        std::lock_guard lock(mutex_);
        (void)received;
        failed_ = std::move(failed);
    }
    void Initialize(bool, bool, bool) override { Report(notReady_); }
    void RequestLocalPlayerProfile() override { Report(failed_); }

  private:
    void Report(const ErrorListener& slot) {
        ErrorListener listener;
        {
            std::lock_guard lock(mutex_);
            listener = slot;
        }
        if (listener) listener("game services are not available on this device");
    }

    std::mutex mutex_;
    ErrorListener notReady_;
    ErrorListener failed_;
};

}  // namespace

std::shared_ptr<AmazonGameServices> AmazonGameServices::Unavailable() {
    return std::make_shared<UnavailableGameServices>();
}

}  // namespace town::platform
