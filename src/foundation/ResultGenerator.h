// A random source of numbers written as text: draws a result and states its mean and minimum.
#pragma once

#include <optional>
#include <string>

namespace town {

class ResultGenerator {
  public:
    virtual ~ResultGenerator() = default;
    // One draw; null when the draw yields nothing.
    virtual std::optional<std::string> GetResult() = 0;
    virtual std::optional<std::string> GetExpectedValue() = 0;
    virtual std::optional<std::string> GetLowestValue() = 0;
    // A diagnostic view for log lines.
    virtual std::string ToString() const = 0;

    // The lowest-value rule the generators share: start from -1, take a value that is smaller
    // than the current one or when the current one is still -1; 0 or less gives 0.
    template <class T>
    class LowestTracker {
      public:
        void Take(T value) {
            if (value < current_ || current_ == T(-1)) current_ = value;
        }
        T Result() const { return current_ <= T(0) ? T(0) : current_; }

      private:
        T current_ = T(-1);
    };
};

}  // namespace town
