// What to send: a GET, a POST of a URL-encoded form, or a POST or PUT of raw bytes, with extra
// headers, a time-out and an optional completion call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/HttpHeaders.h"
#include "platform/http/HttpTransfer.h"

namespace town::platform {

struct HttpRequest {
    enum class Method { Get, PostForm, Post, Put };

    Method method = Method::Get;
    // The whole address, query included; only http and https are ever fetched.
    std::string url;
    HttpHeaders headers;
    // Form fields of a PostForm in order (name, value); each is percent-encoded as UTF-8.
    std::vector<std::pair<std::string, std::string>> formFields;
    // The bytes of a Post or Put, sent as they are (the caller adds the content type).
    std::string body;
    // Milliseconds the whole transfer may take; 0 for no limit.
    int32_t timeoutMs = 0;
    // Called once with the finished transfer, on the client's own thread and never inside
    // Start, also for a request the client refuses. What it is handed lives only for the call.
    std::function<void(const HttpTransfer& done)> onDone;

    static HttpRequest Get(std::string url) {
        HttpRequest request;
        request.url = std::move(url);
        return request;
    }
    static HttpRequest PostForm(std::string url,
                                std::vector<std::pair<std::string, std::string>> fields) {
        HttpRequest request;
        request.method = Method::PostForm;
        request.url = std::move(url);
        request.formFields = std::move(fields);
        return request;
    }
};

}  // namespace town::platform
