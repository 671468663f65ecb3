// Game services scripted by the test: ready or not, a profile or a failure.
#pragma once

#include <optional>
#include <string>

#include "platform/services/AmazonGameServices.h"

namespace town::test {

class FakeAmazonGameServices : public platform::AmazonGameServices {
  public:
    // The outcome Initialize reports: ready, or not ready with this error.
    std::optional<std::string> notReadyError;
    // The outcome of the profile request: this id and alias, or this failure.
    std::string playerId = "P1";
    std::string alias = "Ann";
    std::optional<std::string> profileError;
    bool throwOnInitialize = false;
    bool ready = false;
    int initializeCalls = 0;

    bool IsServiceReady() const override { return ready; }
    void SetServiceListeners(ReadyListener r, ErrorListener n) override {
        ready_ = std::move(r);
        notReady_ = std::move(n);
    }
    void SetProfileListeners(ProfileListener r, ErrorListener f) override {
        received_ = std::move(r);
        failed_ = std::move(f);
    }
    void Initialize(bool, bool, bool) override;
    void RequestLocalPlayerProfile() override;
    bool HasListeners() const { return ready_ || notReady_ || received_ || failed_; }

  private:
    ReadyListener ready_;
    ErrorListener notReady_;
    ProfileListener received_;
    ErrorListener failed_;
};

}  // namespace town::test
