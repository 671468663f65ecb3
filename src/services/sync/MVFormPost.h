// A multipart form of the older web client, built byte for byte and sent synchronously.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/Value.h"

namespace town {
namespace platform {
class HttpClient;
class HttpCookies;
class HttpTransfer;
class Random;
}  // namespace platform

class MVFormPost {
  public:
    // A part's value: bytes go as a file of that name, any other value as its text.
    using Parameters =
        std::vector<std::pair<std::string, std::variant<Value, std::vector<uint8_t>>>>;

    // Sends the form as a POST and waits for the reply, which it hands back finished. An address
    // that is no http or https one is an ArgumentException, "Request is not a valid http
    // request.". random draws the boundary; http null is the client in use.
    static std::unique_ptr<platform::HttpTransfer> PostForm(
        const std::string& postUri, const std::string& userAgent, const Parameters& postParameters,
        const std::shared_ptr<platform::HttpCookies>& cookies, platform::Random& random,
        std::shared_ptr<platform::HttpClient> http = nullptr);

    // "----------" and 32 hexadecimal digits of a new random 128-bit identifier.
    static std::string NewBoundary(platform::Random& random);
    // The body: each part after the first preceded by "\r\n", then the closing boundary line.
    static std::vector<uint8_t> GetFormData(const Parameters& postParameters,
                                            const std::string& boundary);
};

}  // namespace town
