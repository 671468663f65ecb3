/*
 * Sends one prepared request at a time and decides whether its completion still counts. Start
 * merges headers, cookies and time-out into the request; Start and Cancel each advance a
 * generation number under the mutex, and a completion with an older number ends before cookies are
 * stored or the handler runs.
 */
#include "services/sync/MVWebClientMVCustomWebClient.h"

#include "platform/http/HttpClient.h"
#include "platform/http/HttpCookies.h"
#include "platform/http/HttpTransfer.h"

namespace town {

MVWebClient::MVCustomWebClient::MVCustomWebClient(std::shared_ptr<platform::HttpCookies> cookies,
                                                  std::shared_ptr<platform::HttpClient> http)
    : cookies_(std::move(cookies)),
      http_(http ? std::move(http) : platform::HttpClient::Instance()) {}

// Defined here, where HttpTransfer is a complete type, because the unique_ptr member has to delete
// one.
MVWebClient::MVCustomWebClient::~MVCustomWebClient() = default;

void MVWebClient::MVCustomWebClient::Start(
    platform::HttpRequest request, std::function<void(const platform::HttpTransfer&)> done) {
    for (const auto& [name, value] : Headers.Entries()) request.headers.Add(name, value);
    // A User-Agent already set by the request or by Headers wins over the default.
    if (!request.headers.Get("User-Agent")) request.headers.Add("User-Agent", USER_AGENT);
    if (cookies_) {
        std::string cookie = cookies_->HeaderFor(request.url);
        if (!cookie.empty()) request.headers.Add("Cookie", cookie);
    }
    request.timeoutMs = TIMEOUT;
    // The lock is held while the transfer starts: its completion, on the worker, waits for the
    // transfer to be kept before it looks at which one is the latest.
    std::lock_guard lock(mutex_);
    // If transfer 1 is replaced by transfer 2, the completion of 1 finds generation_ at 2 and
    // returns.
    const uint64_t generation = ++generation_;
    request.onDone = [this, generation, url = request.url,
                      done = std::move(done)](const platform::HttpTransfer& completion) {
        {
            // Released before done runs, since done may call Start, which locks the same
            // non-recursive mutex.
            std::lock_guard held(mutex_);
            if (generation != generation_) return;
        }
        if (cookies_) cookies_->Store(url, completion.ResponseHeaders());
        done(completion);
    };
    running_ = http_->Start(request);
}

void MVWebClient::MVCustomWebClient::Cancel() {
    // Declared before the lock so that it is destroyed after the unlock; the transfer's
    // destruction then does not happen with the mutex held.
    std::unique_ptr<platform::HttpTransfer> dropped;
    std::lock_guard lock(mutex_);
    ++generation_;
    dropped = std::move(running_);
}

}  // namespace town
