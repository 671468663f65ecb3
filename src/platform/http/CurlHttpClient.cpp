/*
 * Runs HTTP transfers through one libcurl multi handle on a single worker thread, while callers
 * hold handles that only read a locked snapshot. Start turns a request into a job, queues it and
 * wakes the worker, which configures it, drives it, publishes its progress and finally stores the
 * result and makes the completion call. Destroying a handle queues the job for removal instead of
 * touching libcurl, because the easy handles belong to the worker. Client, worker and handles
 * share the core, so a handle may outlive the client. Destroying the client stops the worker and
 * marks unfinished jobs as failed.
 */
#include "platform/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/http/TransferProgress.h"
#include "platform/http/UrlCoding.h"

namespace town::platform {

namespace {

// What a caller may read of a transfer; written by the worker under the core's lock.
struct Snapshot {
    // Set in the same locked step as the final values below, so whoever sees it true also sees the
    // finished result.
    bool done = false;
    float progress = 0.0f;
    std::optional<std::string> error;
    // Stays 0 until a response status is known, so a transfer that never reached a server ends
    // with 0 and an error.
    int32_t status = 0;
    std::vector<uint8_t> body;
    HttpHeaders headers;
};

// One transfer. Fields above `shared` belong to the worker alone.
struct Job {
    // Null before the worker starts the job, when it was refused and after Release. Run uses this
    // to tell whether there is anything to take off the multi handle.
    CURL* easy = nullptr;
    // libcurl keeps a pointer to this list and doesn't copy it, so it must live as long as the
    // easy handle.
    curl_slist* headers = nullptr;
    std::string url;
    // Also not copied by libcurl, so it must not change or move while the transfer runs.
    std::string postBody;
    HttpRequest::Method method = HttpRequest::Method::Get;
    int32_t timeoutMs = 0;
    bool loopback = false;
    // Set when the request was refused before anything was sent; the worker only reports it.
    std::optional<std::string> refusal;
    std::function<void(const HttpTransfer&)> onDone;
    std::vector<std::string> headerLines;
    // Zeroed at the start, so Finish can test the first character to see whether libcurl wrote any
    // detail.
    std::array<char, CURL_ERROR_SIZE> errorText{};
    std::vector<uint8_t> body;
    std::string reason;
    HttpHeaders replyHeaders;
    // Counts the header bytes of every response in a redirect chain and is never reset, so the
    // arrival of headers alone counts as movement.
    uint64_t headerBytes = 0;
    TransferProgress progress;

    // Under the core's lock.
    Snapshot shared;
    bool dropped = false;
};

// Stands in when the status line has no reason phrase, as with HTTP/2. Codes not listed give an
// empty text, and the error is then the bare number.
const char* StandardReason(long status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 413:
            return "Payload Too Large";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "";
    }
}

// libcurl takes any return value other than the number of bytes offered as a failure and aborts
// the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    const size_t n = size * count;
    job->body.insert(job->body.end(), reinterpret_cast<uint8_t*>(data),
                     reinterpret_cast<uint8_t*>(data) + n);
    return n;
}

// Keeps the reason phrase of the latest status line (a redirect brings a new one).
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    const size_t n = size * count;
    job->headerBytes += n;
    std::string_view line(data, n);
    // A status line opens a new response, so the text, body and headers collected from the one
    // before, such as a redirect, are thrown away. Only the last response reaches the caller.
    if (line.starts_with("HTTP/")) {
        job->reason.clear();
        job->body.clear();
        job->replyHeaders = HttpHeaders();
        // In "HTTP/1.1 404 Not Found" the spaces at 8 and 12 enclose the code, and the reason is
        // what follows the second. Without a second space the reason stays empty.
        size_t code = line.find(' ');
        size_t text = code == std::string_view::npos ? code : line.find(' ', code + 1);
        if (text != std::string_view::npos) {
            std::string_view reason = line.substr(text + 1);
            while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n'))
                reason.remove_suffix(1);
            job->reason = std::string(reason);
        }
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
        // Strips blanks on both sides and the line end, so "Content-Type:  text/html \r\n" gives
        // the value "text/html". The blank line that ends the headers has no colon and never gets
        // here.
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' ||
                                  value.back() == ' ' || value.back() == '\t'))
            value.remove_suffix(1);
        // A line that is no valid header is dropped by Add.
        job->replyHeaders.Add(line.substr(0, colon), value);
    }
    return n;
}

// Gives libcurl raw pointers into the job, so the job must stay at its address until Release. The
// shared pointers in Run see to that.
void Configure(Job& job) {
    CURL* e = job.easy;
    curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
    // Keeps libcurl from using signals for its timeouts, which don't suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorText.data());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // The first address may be http or https, but a redirect is followed only to https; one to
    // plain http ends the transfer with an error.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    // A sixth redirect fails the transfer, which also ends redirect loops.
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes libcurl check that the certificate names the host being contacted, on top
    // of the chain check above.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // An empty proxy name switches proxies off whatever the environment says.
    if (job.loopback) curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &job);
    for (const std::string& line : job.headerLines)
        job.headers = curl_slist_append(job.headers, line.c_str());
    // A name with nothing after the colon removes the header. Without this, libcurl may announce a
    // larger body with "Expect: 100-continue" and hold it back while it waits for the server's
    // answer.
    job.headers = curl_slist_append(job.headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headers);
    // A timeout of 0 or less sets no limit on the transfer.
    if (job.timeoutMs > 0)
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(job.timeoutMs));
    if (job.method != HttpRequest::Method::Get) {
        // PUT is sent as a POST with the method word replaced, so both take their body from
        // postBody in the same way.
        if (job.method == HttpRequest::Method::Put)
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets a body contain zero bytes; otherwise libcurl would measure it as
        // a C string and stop at the first one.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(job.postBody.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, job.postBody.data());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
}

// The easy handle goes first because it still points at the header list. Clearing both pointers
// makes a second call harmless and marks the job as no longer running.
void Release(Job& job) {
    if (job.easy) curl_easy_cleanup(job.easy);
    if (job.headers) curl_slist_free_all(job.headers);
    job.easy = nullptr;
    job.headers = nullptr;
}

}  // namespace

// `mutex` guards `stop`, both queues and the `shared` part of every job. The multi handle is
// driven by the worker alone; other threads only wake it.
struct CurlHttpClient::Core {
    std::mutex mutex;
    bool stop = false;
    std::vector<std::shared_ptr<Job>> added;
    std::vector<std::shared_ptr<Job>> removed;
    CURLM* multi = nullptr;

    Core() : multi(curl_multi_init()) {}
    ~Core() {
        if (multi) curl_multi_cleanup(multi);
    }

    // libcurl allows this call from any thread. A wake that arrives before the worker begins to
    // poll isn't lost: the next poll returns at once.
    void Wake() {
        if (multi) curl_multi_wakeup(multi);
    }

    void Run();
    void Publish(std::unordered_map<CURL*, std::shared_ptr<Job>>& active);
    void Finish(Job& job, CURLcode result);
};

namespace {

// A copy of a finished transfer, handed to the request's completion call.
class FinishedTransfer final : public HttpTransfer {
  public:
    explicit FinishedTransfer(Snapshot snapshot) : snapshot_(std::move(snapshot)) {}
    bool IsDone() const override { return true; }
    float Progress() const override { return 1.0f; }
    std::optional<std::string> Error() const override { return snapshot_.error; }
    int32_t Status() const override { return snapshot_.status; }
    std::vector<uint8_t> Body() const override { return snapshot_.body; }
    HttpHeaders ResponseHeaders() const override { return snapshot_.headers; }

  private:
    Snapshot snapshot_;
};

// Hands a finished job to its completion call once, outside every lock; the call is let go
// afterwards, so what it holds (often the owner of the transfer) is released.
void Complete(Job& job, Snapshot snapshot) {
    // Moved into a local so that the function, and whatever it captured, is destroyed when this
    // call ends. That may destroy a CurlTransfer, whose destructor takes the core's lock, so the
    // caller must not hold it here.
    std::function<void(const HttpTransfer&)> done = std::move(job.onDone);
    job.onDone = nullptr;
    if (done) done(FinishedTransfer(std::move(snapshot)));
}

// The caller's side of a job. Each getter copies its value under the lock, so Body copies the
// whole reply on every call.
class CurlTransfer final : public HttpTransfer {
  public:
    CurlTransfer(std::shared_ptr<CurlHttpClient::Core> core, std::shared_ptr<Job> job)
        : core_(std::move(core)), job_(std::move(job)) {}

    // Only queues the removal, since the worker may be inside libcurl with this handle. The job
    // stays alive through the queue's shared pointer, and a transfer still under way is then
    // cancelled without its completion call.
    ~CurlTransfer() override {
        {
            std::lock_guard lock(core_->mutex);
            job_->dropped = true;
            core_->removed.push_back(job_);
        }
        core_->Wake();
    }

    bool IsDone() const override {
        std::lock_guard lock(core_->mutex);
        return job_->shared.done;
    }
    float Progress() const override {
        std::lock_guard lock(core_->mutex);
        return job_->shared.progress;
    }
    std::optional<std::string> Error() const override {
        std::lock_guard lock(core_->mutex);
        return job_->shared.error;
    }
    int32_t Status() const override {
        std::lock_guard lock(core_->mutex);
        return job_->shared.status;
    }
    std::vector<uint8_t> Body() const override {
        std::lock_guard lock(core_->mutex);
        return job_->shared.body;
    }
    HttpHeaders ResponseHeaders() const override {
        std::lock_guard lock(core_->mutex);
        return job_->shared.headers;
    }

  private:
    std::shared_ptr<CurlHttpClient::Core> core_;
    std::shared_ptr<Job> job_;
};

// A request refused before anything is sent.
class RefusedTransfer final : public HttpTransfer {
  public:
    explicit RefusedTransfer(std::string error) : error_(std::move(error)) {}
    bool IsDone() const override { return true; }
    float Progress() const override { return 1.0f; }
    std::optional<std::string> Error() const override { return error_; }
    int32_t Status() const override { return 0; }
    std::vector<uint8_t> Body() const override { return {}; }

  private:
    std::string error_;
};

}  // namespace

// Must run before Release, because it still asks the easy handle for the status. A failure in
// libcurl takes precedence over the HTTP status; a reply of 400 or more becomes an error such as
// "404 Not Found", with its body and headers kept.
void CurlHttpClient::Core::Finish(Job& job, CURLcode result) {
    long status = 0;
    curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
    std::optional<std::string> error;
    if (result != CURLE_OK) {
        std::string text = curl_easy_strerror(result);
        if (job.errorText[0] != '\0') text += std::string(": ") + job.errorText.data();
        error = std::move(text);
    } else if (status >= 400) {
        std::string reason = job.reason.empty() ? StandardReason(status) : job.reason;
        error = std::to_string(status) + (reason.empty() ? "" : " " + reason);
    }
    Snapshot finished;
    {
        std::lock_guard lock(mutex);
        job.shared.done = true;
        job.shared.progress = job.progress.Finish();
        job.shared.status = static_cast<int32_t>(status);
        job.shared.error = std::move(error);
        job.shared.body = std::move(job.body);
        job.shared.headers = std::move(job.replyHeaders);
        // The copy, body included, is made only when someone waits for the call. It is taken under
        // the lock but handed over after the lock is released.
        if (job.onDone) finished = job.shared;
    }
    Complete(job, std::move(finished));
}

// Asks libcurl first and takes the lock only to store the two results, so callers that read a
// snapshot hardly wait.
void CurlHttpClient::Core::Publish(std::unordered_map<CURL*, std::shared_ptr<Job>>& active) {
    for (auto& [easy, job] : active) {
        curl_off_t up = 0, down = 0, length = -1;
        curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &up);
        curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &down);
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // With 0 bytes sent, 1000 received and 200 of headers this is 1200. `length` stays -1 when
        // the server doesn't announce a size.
        const uint64_t moved =
            static_cast<uint64_t>(up) + static_cast<uint64_t>(down) + job->headerBytes;
        float value = job->progress.Update(moved, down, length);
        std::lock_guard lock(mutex);
        job->shared.progress = value;
        job->shared.status = static_cast<int32_t>(status);
    }
}

// The worker's loop. Each round takes over the queues, starts and removes jobs, lets libcurl work,
// publishes progress, finishes what is complete and then sleeps until there is more to do.
void CurlHttpClient::Core::Run() {
    std::unordered_map<CURL*, std::shared_ptr<Job>> active;
    while (true) {
        std::vector<std::shared_ptr<Job>> toAdd;
        std::vector<std::shared_ptr<Job>> toRemove;
        {
            std::lock_guard lock(mutex);
            if (stop) break;
            // Swapping empties the queues in one short step, so Start and the handles' destructors
            // can queue more while this round works without the lock.
            toAdd.swap(added);
            toRemove.swap(removed);
        }
        for (auto& job : toAdd) {
            // A refused job gets no easy handle and so takes the same path as a handle that could
            // not be created; the refusal text, when there is one, becomes the error.
            if (!job->refusal) job->easy = curl_easy_init();
            if (!job->easy) {
                Snapshot refused;
                {
                    std::lock_guard lock(mutex);
                    job->shared.done = true;
                    job->shared.progress = 1.0f;
                    job->shared.error = job->refusal.value_or("Could not start the transfer");
                    refused = job->shared;
                }
                Complete(*job, std::move(refused));
                continue;
            }
            Configure(*job);
            if (curl_multi_add_handle(multi, job->easy) != CURLM_OK) {
                Finish(*job, CURLE_FAILED_INIT);
                Release(*job);
                continue;
            }
            active.emplace(job->easy, job);
        }
        // Must come after the additions: a handle dropped right after Start has its job in both
        // lists. Were removals done first, the job would have no easy handle yet, would be skipped
        // and would then run with nobody holding it.
        for (auto& job : toRemove) {
            // Already finished, refused or released, so there is nothing to take off.
            if (!job->easy) continue;
            curl_multi_remove_handle(multi, job->easy);
            active.erase(job->easy);
            Release(*job);
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        Publish(active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Both values are read before the handle is removed, because removal makes the message
            // invalid.
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result;
            auto found = active.find(easy);
            curl_multi_remove_handle(multi, easy);
            if (found == active.end()) {
                curl_easy_cleanup(easy);
                continue;
            }
            // Holds the job through Finish and Release. The map's share goes with the erase, and
            // the completion call may destroy the caller's handle.
            std::shared_ptr<Job> job = found->second;
            active.erase(found);
            Finish(*job, result);
            Release(*job);
        }
        // Sleeps until there is network activity or a wake, but at most 100 ms, so progress is
        // refreshed even when nothing else happens.
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // Completion calls still waiting are let go without a call: the client is going away.
    std::vector<std::function<void(const HttpTransfer&)>> dropped;
    {
        std::lock_guard lock(mutex);
        // The handles must leave the multi handle before they are cleaned up and before the core
        // destroys the multi handle.
        for (auto& [easy, job] : active) {
            curl_multi_remove_handle(multi, easy);
            Release(*job);
            if (!job->shared.done) {
                job->shared.done = true;
                job->shared.error = "The web client was shut down";
            }
            // Moved out under the lock but destroyed after it: what the calls captured may include
            // a CurlTransfer, whose destructor needs the same lock.
            dropped.push_back(std::move(job->onDone));
        }
        // Jobs queued since the last swap never started. They are marked done as well, or a caller
        // that polls IsDone would wait forever.
        for (auto& job : added) {
            job->shared.done = true;
            job->shared.error = "The web client was shut down";
            dropped.push_back(std::move(job->onDone));
        }
        added.clear();
    }
}

CurlHttpClient::CurlHttpClient() {
    static std::once_flag once;
    // libcurl's global setup has to happen once per process before any handle is made, however
    // many clients are created.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    core_ = std::make_shared<Core>();
    // The thread holds its own share of the core. Without a multi handle there is no worker, and
    // Start then refuses every request.
    if (core_->multi) worker_ = std::thread([core = core_] { core->Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(core_->mutex);
        core_->stop = true;
    }
    // Ends a poll in progress, so the join need not wait out the 100 ms. A completion call that is
    // running is finished first, so the client must not be destroyed from inside one.
    core_->Wake();
    if (worker_.joinable()) worker_.join();
}

// Never waits for the network. A bad request also gives a handle, one that is done with an error,
// so callers have a single path for failures.
std::unique_ptr<HttpTransfer> CurlHttpClient::Start(const HttpRequest& request) {
    auto parts = UrlCoding::Parse(request.url);
    std::optional<std::string> refusal;
    if (!parts)
        refusal = "Malformed address";
    else if (parts->scheme != "http" && parts->scheme != "https")
        refusal = "Unsupported protocol: " + parts->scheme;
    // Replaces any earlier refusal, since without a worker nobody could report it through the
    // completion call.
    if (!core_->multi) refusal = "The web client is not running";
    // A refusal with a completion call still goes through the worker, so the call never runs
    // inside Start.
    if (refusal && (!request.onDone || !core_->multi))
        return std::make_unique<RefusedTransfer>(*refusal);

    auto job = std::make_shared<Job>();
    job->url = request.url;
    job->refusal = std::move(refusal);
    job->onDone = request.onDone;
    // A request to this machine must not go through a proxy, so Configure turns proxies off for
    // it.
    job->loopback = parts && UrlCoding::IsLoopbackHost(parts->host);
    job->method = request.method;
    job->timeoutMs = request.timeoutMs;
    // Form fields are encoded into the body here. The other methods with a body send it as given,
    // and a GET ignores it.
    if (job->method == HttpRequest::Method::PostForm)
        job->postBody = UrlCoding::FormBody(request.formFields);
    else if (job->method != HttpRequest::Method::Get)
        job->postBody = request.body;
    for (const auto& [name, value] : request.headers.Entries())
        // libcurl drops a header written "Name:"; "Name;" sends it with an empty value.
        job->headerLines.push_back(value.empty() ? name + ";" : name + ": " + value);
    {
        std::lock_guard lock(core_->mutex);
        // Checked under the same lock as the queueing. The worker clears the queue under that lock
        // once `stop` is set, so no job can slip in afterwards and stay unfinished. The completion
        // call isn't made in this case.
        if (core_->stop) return std::make_unique<RefusedTransfer>("The web client was shut down");
        core_->added.push_back(job);
    }
    core_->Wake();
    return std::make_unique<CurlTransfer>(core_, std::move(job));
}

}  // namespace town::platform
