// A short record of what an animation, particle or audio component did, for tests and goldens.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace town::platform {

// Keeps the most recent lines only, so a component that loops for a whole run stays small. Once
// full it writes over its oldest line in place, so short lines cost no allocation then.
class PlaybackLog {
  public:
    static constexpr size_t kMaxLines = 256;

    void Add(std::string line);
    // Oldest first.
    std::vector<std::string> Lines() const;
    size_t size() const { return lines_.size(); }
    void Clear() {
        lines_.clear();
        oldest_ = 0;
    }
    // Seconds with three decimals ("0.500").
    static std::string Seconds(double seconds);

  private:
    std::vector<std::string> lines_;
    // Where the oldest line is once the record is full.
    size_t oldest_ = 0;
};

}  // namespace town::platform
