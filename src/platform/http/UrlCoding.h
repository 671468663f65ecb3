// Text forms of web addresses and forms: percent-encoding and the parts an address names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace town::platform {

class UrlCoding {
  public:
    // Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX, upper-case hex; UTF-8
    // text thus goes byte by byte.
    static std::string PercentEncode(std::string_view text);
    // The body of an application/x-www-form-urlencoded POST: name=value pairs joined by "&".
    static std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields);

    struct Parts {
        std::string scheme;  // lower case
        std::string host;    // as the transfer will use it; an IPv6 address keeps its brackets
    };
    // The scheme and host of an absolute address, read the way the transfer reads it (so user
    // names, odd numeric forms and the like cannot disguise the host). None when unusable.
    static std::optional<Parts> Parse(const std::string& url);

    // localhost, any address in 127.0.0.0/8, or ::1 (bracketed or not).
    static bool IsLoopbackHost(std::string_view host);
};

}  // namespace town::platform
