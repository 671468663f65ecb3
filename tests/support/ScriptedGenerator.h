// A result generator for tests that answers from a script and logs every draw.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ResultGenerator.h"
#include "platform/services/Random.h"
#include "support/ScriptedRandom.h"

namespace town::test {

// One draw as a ScriptedGenerator saw it: its name and where the shared source stood.
struct ScriptedDraw {
    std::string name;
    uint64_t sharedSource = 0;
};
using DrawLog = std::vector<ScriptedDraw>;

// Answers its results in turn (the last one repeats; none gives null) and appends every
// GetResult to the log, without touching the shared source.
class ScriptedGenerator : public ResultGenerator {
  public:
    ScriptedGenerator(std::string name, std::vector<std::optional<std::string>> results,
                      std::shared_ptr<DrawLog> log, std::string expected = "0")
        : name_(std::move(name)),
          results_(std::move(results)),
          log_(std::move(log)),
          expected_(std::move(expected)) {}

    std::optional<std::string> GetResult() override {
        if (log_) log_->push_back({name_, ScriptedRandom::Fingerprint(platform::Random::Shared())});
        if (results_.empty()) return std::nullopt;
        const size_t at = next_ < results_.size() ? next_++ : results_.size() - 1;
        return results_[at];
    }
    std::optional<std::string> GetExpectedValue() override { return expected_; }
    std::optional<std::string> GetLowestValue() override { return expected_; }
    std::string ToString() const override { return "[Scripted " + name_ + "]"; }

  private:
    std::string name_;
    std::vector<std::optional<std::string>> results_;
    std::shared_ptr<DrawLog> log_;
    std::string expected_;
    size_t next_ = 0;
};

}  // namespace town::test
