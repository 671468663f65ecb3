// "Set-Cookie" lines of web replies into the older web client's cookie container: each line of
// the input is one header value. Whatever is kept reads back, and the "Cookie" header sent
// afterwards can neither split the request nor carry a second header.
#include <cstdint>
#include <string>

#include "platform/http/HttpCookies.h"
#include "platform/http/HttpHeaders.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::fuzz::Check;
    town::fuzz::Setup();
    std::string_view text = town::fuzz::Text(data, size);
    const std::string url = "http://127.0.0.1:8080/api";
    town::platform::HttpHeaders reply;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        reply.Add("Set-Cookie", text.substr(start, end - start));
        start = end + 1;
    }
    town::platform::HttpCookies cookies;
    cookies.Store(url, reply);
    const std::string header = cookies.HeaderFor(url);
    Check(header.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
          "the cookie header holds a line break or NUL");
    town::platform::HttpHeaders request;
    Check(header.empty() || request.Add("Cookie", header), "the cookie header is refused");
    // Every pair of the header is a kept cookie with that value.
    size_t at = 0;
    while (!header.empty() && at <= header.size()) {
        size_t next = header.find("; ", at);
        if (next == std::string::npos) next = header.size();
        std::string pair = header.substr(at, next - at);
        size_t equals = pair.find('=');
        Check(equals != std::string::npos && equals > 0, "a pair without a name");
        Check(cookies.Get(url, pair.substr(0, equals)) == pair.substr(equals + 1),
              "a sent cookie does not read back");
        at = next + 2;
    }
    return 0;
}
