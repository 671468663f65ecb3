/*
 * Keeps two process-wide client slots, an installed one and a default built on demand, both
 * reached only under one mutex; the installed one wins.
 */
#include "platform/http/HttpClient.h"

#include <mutex>

#include "platform/http/CurlHttpClient.h"

namespace town::platform {

namespace {

std::mutex& InstanceMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<HttpClient>& Installed() {
    static std::shared_ptr<HttpClient> client;
    return client;
}

std::shared_ptr<HttpClient>& Default() {
    static std::shared_ptr<HttpClient> client;
    return client;
}

}  // namespace

std::shared_ptr<HttpClient> HttpClient::Instance() {
    std::lock_guard lock(InstanceMutex());
    if (Installed()) return Installed();
    // Built while the lock is held, so two first callers cannot each start a client.
    if (!Default()) Default() = std::make_shared<CurlHttpClient>();
    return Default();
}

void HttpClient::SetInstance(std::shared_ptr<HttpClient> client) {
    std::lock_guard lock(InstanceMutex());
    Installed() = std::move(client);
}

}  // namespace town::platform
