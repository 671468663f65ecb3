// The failure of reading a resource description: where in the file and why.
#pragma once

#include <stdexcept>
#include <string>

namespace town::platform {

// `place` is a path into the document such as "children[2].components[0]" ("" at the top).
class ResourceFormatError : public std::runtime_error {
  public:
    explicit ResourceFormatError(std::string reason, std::string place = std::string())
        : std::runtime_error(Compose(place, reason)),
          place_(std::move(place)),
          reason_(std::move(reason)) {}

    const std::string& place() const { return place_; }
    const std::string& reason() const { return reason_; }

    // The same failure seen from an enclosing value: "fields.width" under "components[0]" is
    // "components[0].fields.width"; an index part "[3]" joins without a dot.
    ResourceFormatError Within(const std::string& outer) const {
        if (outer.empty()) return *this;
        if (place_.empty()) return ResourceFormatError(reason_, outer);
        return ResourceFormatError(reason_, outer + (place_[0] == '[' ? "" : ".") + place_);
    }

  private:
    static std::string Compose(const std::string& place, const std::string& reason) {
        return place.empty() ? reason : place + ": " + reason;
    }

    std::string place_;
    std::string reason_;
};

}  // namespace town::platform
