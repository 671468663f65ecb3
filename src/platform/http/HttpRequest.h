// What to send: a GET, or a POST of a URL-encoded form, with extra headers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/http/HttpHeaders.h"

namespace town::platform {

struct HttpRequest {
    enum class Method { Get, PostForm };

    Method method = Method::Get;
    // The whole address, query included; only http and https are ever fetched.
    std::string url;
    HttpHeaders headers;
    // Form fields of a PostForm in order (name, value); each is percent-encoded as UTF-8.
    std::vector<std::pair<std::string, std::string>> formFields;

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
