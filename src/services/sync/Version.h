// A dotted version number of two to four non-negative parts, compared part by part.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace town {

class Version {
  public:
    // "1.2", "1.2.3" or "1.2.3.4"; each part decimal digits only, within 32 bits. Anything else
    // is a FormatException (a part beyond 32 bits an OverflowException).
    static Version Parse(std::string_view text);
    // As Parse, but empty where Parse would fail.
    static std::optional<Version> TryParse(std::string_view text);

    // A negative part is an ArgumentException.
    Version(int32_t major, int32_t minor);
    Version(int32_t major, int32_t minor, int32_t build);
    Version(int32_t major, int32_t minor, int32_t build, int32_t revision);

    int32_t Major() const { return parts_[0]; }
    int32_t Minor() const { return parts_[1]; }
    // -1 when the version has no such part.
    int32_t Build() const { return parts_[2]; }
    int32_t Revision() const { return parts_[3]; }

    // The parsed parts joined by dots: "0.00.00" reads back as "0.0.0".
    std::string ToString() const;

    // A missing part ranks below any present one, so 1.0 < 1.0.0 < 1.0.0.0.
    friend std::strong_ordering operator<=>(const Version&, const Version&) = default;
    friend bool operator==(const Version&, const Version&) = default;

  private:
    explicit Version(const std::array<int32_t, 4>& parts) : parts_(parts) {}

    std::array<int32_t, 4> parts_;
};

}  // namespace town
