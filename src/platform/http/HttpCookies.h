// A cookie container shared by several web requests: what replies set, sent back to their host.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/HttpHeaders.h"

namespace town::platform {

// Cookies are kept per host, by name; attributes (path, expiry, flags) are not kept, so a
// cookie lasts as long as the container. Safe from any thread: replies arrive on workers.
class HttpCookies {
  public:
    // Takes every "Set-Cookie" line of a reply from the address's host. A line whose name is no
    // token, or whose value holds a control character, ";" or ",", is dropped.
    void Store(const std::string& url, const HttpHeaders& replyHeaders);
    // Sets one cookie for the address's host; false (nothing kept) for a name or value that
    // Store would drop.
    bool Set(const std::string& url, std::string_view name, std::string_view value);
    // The value of the named cookie for the address's host, none when absent.
    std::optional<std::string> Get(const std::string& url, std::string_view name) const;
    // The "Cookie" header value for a request to the address ("a=1; b=2"), empty when none.
    std::string HeaderFor(const std::string& url) const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> byHost_;
};

}  // namespace town::platform
