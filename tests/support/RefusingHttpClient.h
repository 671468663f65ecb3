// A web client that refuses every request at once, as a machine with no network does, but in
// the call itself: a refusal on a real socket lands on the client's thread before or after the
// request queue's first poll, so a road run offline would take a different number of frames
// from run to run.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

namespace town::test {

class RefusingHttpClient final : public platform::HttpClient {
  public:
    std::unique_ptr<platform::HttpTransfer> Start(const platform::HttpRequest&) override {
        return std::make_unique<Refused>();
    }

  private:
    class Refused final : public platform::HttpTransfer {
      public:
        bool IsDone() const override { return true; }
        float Progress() const override { return 1.0f; }
        std::optional<std::string> Error() const override { return "Connection refused"; }
        int32_t Status() const override { return 0; }
        std::vector<uint8_t> Body() const override { return {}; }
    };
};

}  // namespace town::test
