// One running web request as its owner sees it: polled, never waited for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/HttpHeaders.h"

namespace town::platform {

class HttpTransfer {
  public:
    // Dropping a transfer abandons it: the client stops it in the background, the caller never
    // waits for the network.
    virtual ~HttpTransfer() = default;

    // The transfer has ended, with or without an error.
    virtual bool IsDone() const = 0;
    // 0 to 1. It moves whenever bytes move (sent or received), also when the reply length is
    // unknown, and stays below 1 until the transfer is done.
    virtual float Progress() const = 0;
    // The failure of a done transfer: the transport's text, or for a reply with status 400 or
    // more the status and its reason ("404 Not Found"). None while running and on success.
    virtual std::optional<std::string> Error() const = 0;
    // The reply's HTTP status; 0 until one is known.
    virtual int32_t Status() const = 0;
    // The reply body, complete once the transfer is done; empty before.
    virtual std::vector<uint8_t> Body() const = 0;
    // The reply's header lines of the last status line, complete once done; none by default.
    virtual HttpHeaders ResponseHeaders() const { return {}; }

  protected:
    HttpTransfer() = default;
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
};

}  // namespace town::platform
