// A text or binary resource: its bytes, also readable as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace town::platform {

class TextAsset {
  public:
    TextAsset(std::string name, std::vector<uint8_t> bytes)
        : name(std::move(name)), bytes_(std::move(bytes)) {}

    std::string name;

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }

  private:
    std::vector<uint8_t> bytes_;
};

}  // namespace town::platform
