// A log dump service that keeps the tag of each dump (with the error's message) for the test.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/LogDumpService.h"

namespace town::test {

class RecordingLogDumps : public LogDumpService {
  public:
    explicit RecordingLogDumps(std::vector<std::string>& tags) : tags_(tags) {}
    void Send(std::string_view tag, const Exception* ex,
              const std::function<std::optional<std::string>()>&,
              const std::shared_ptr<CirrantDictionary>&) override {
        tags_.push_back(std::string(tag) + (ex ? ": " + ex->Message() : std::string()));
    }

  private:
    std::vector<std::string>& tags_;
};

}  // namespace town::test
