// The header list of an outgoing web request: names with their values, in the order added.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace town::platform {

class HttpHeaders {
  public:
    // Appends a header. Refused (false, nothing added) when the name is empty or not an HTTP
    // token, or the value holds a CR, LF or NUL, so no caller can split a request's headers.
    bool Add(std::string_view name, std::string_view value);

    // The value of a header, names compared without regard to ASCII case; a name added more
    // than once gives its values joined by ", " in order. None when absent.
    std::optional<std::string> Get(std::string_view name) const;

    // Every header in the order added, as (name, value).
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

  private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace town::platform
