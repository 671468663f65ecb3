// A short record of what an animation, particle or audio component did, for tests and goldens.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace town::platform {

// Keeps the most recent lines only, so a component that loops for a whole run stays small.
class PlaybackLog {
  public:
    static constexpr size_t kMaxLines = 256;

    void Add(std::string line);
    std::vector<std::string> Lines() const { return {lines_.begin(), lines_.end()}; }
    size_t size() const { return lines_.size(); }
    void Clear() { lines_.clear(); }

    // Seconds with three decimals ("0.500").
    static std::string Seconds(double seconds);

  private:
    std::deque<std::string> lines_;
};

}  // namespace town::platform
