/*
 * Builds a multipart form in memory and turns the platform client's asynchronous exchange into a
 * blocking call. PostForm checks the address, draws a boundary, has the body encoded with it and
 * starts the request, then sleeps until the completion has stored a reply or the transfer reports
 * itself done. The same boundary string must go into the body and the Content-Type header, because
 * the receiver splits the parts by it.
 */
#include "services/sync/MVFormPost.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpCookies.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/UrlCoding.h"
#include "platform/services/Random.h"

namespace town {

namespace {

// Milliseconds a form post may take before it fails.
constexpr int32_t kPostTimeoutMs = 100000;

void Append(std::vector<uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// A string is tested first because JSON text would put quotes around it. Null becomes an empty
// part, and anything else goes as its JSON text, so the number 5 is sent as 5.
std::string TextOf(const Value& value) {
    if (value.IsString()) return value.AsString();
    if (value.IsNull()) return {};
    return Json::Write(value);
}

// A finished transfer kept after its completion call.
class HeldReply final : public platform::HttpTransfer {
  public:
    // Takes copies of all four results, because a completion gets the transfer only by reference
    // and the reply is read after that call has ended.
    explicit HeldReply(const platform::HttpTransfer& done)
        : error_(done.Error()),
          status_(done.Status()),
          body_(done.Body()),
          headers_(done.ResponseHeaders()) {}
    bool IsDone() const override { return true; }
    float Progress() const override { return 1.0f; }
    std::optional<std::string> Error() const override { return error_; }
    int32_t Status() const override { return status_; }
    std::vector<uint8_t> Body() const override { return body_; }
    platform::HttpHeaders ResponseHeaders() const override { return headers_; }

  private:
    std::optional<std::string> error_;
    int32_t status_;
    std::vector<uint8_t> body_;
    platform::HttpHeaders headers_;
};

}  // namespace

// Each of the two draws gives 16 digits, highest four bits first, as shift runs 60, 56 down to 0.
// With the ten dashes the boundary is 42 characters long, within the 70 that multipart allows.
std::string MVFormPost::NewBoundary(platform::Random& random) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string boundary = "----------";
    for (int half = 0; half < 2; ++half) {
        uint64_t bits = random.NextUInt64();
        for (int shift = 60; shift >= 0; shift -= 4)
            boundary.push_back(kHex[(bits >> shift) & 0xF]);
    }
    return boundary;
}

// Parts keep the order of the list, and a repeated key gives a repeated part. With boundary B, a
// single text entry a = 1 gives "--B", its Content-Disposition line, an empty line, "1", then
// "--B--", with "\r\n" between the lines and at the end.
std::vector<uint8_t> MVFormPost::GetFormData(const Parameters& postParameters,
                                             const std::string& boundary) {
    std::vector<uint8_t> out;
    bool first = true;
    for (const auto& [key, value] : postParameters) {
        // In multipart this line break belongs to the boundary that follows, not to the content
        // before it, so a binary part keeps its exact bytes.
        if (!first) Append(out, "\r\n");
        first = false;
        if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&value)) {
            Append(out, "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + key +
                            "\"; filename=\"" + key +
                            "\";\r\nContent-Type: application/octet-stream\r\n\r\n");
            out.insert(out.end(), bytes->begin(), bytes->end());
        } else {
            Append(out, "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + key +
                            "\"\r\n\r\n" + TextOf(std::get<Value>(value)));
        }
    }
    Append(out, "\r\n--" + boundary + "--\r\n");
    return out;
}

std::unique_ptr<platform::HttpTransfer> MVFormPost::PostForm(
    const std::string& postUri, const std::string& userAgent, const Parameters& postParameters,
    const std::shared_ptr<platform::HttpCookies>& cookies, platform::Random& random,
    std::shared_ptr<platform::HttpClient> http) {
    // Checked before the boundary is drawn and the cookies are read, so a refused address has no
    // side effects.
    auto parts = platform::UrlCoding::Parse(postUri);
    if (!parts || (parts->scheme != "http" && parts->scheme != "https"))
        throw ArgumentException("Request is not a valid http request.");
    const std::string boundary = NewBoundary(random);
    std::vector<uint8_t> body = GetFormData(postParameters, boundary);

    platform::HttpRequest request;
    request.method = platform::HttpRequest::Method::Post;
    request.url = postUri;
    request.body.assign(body.begin(), body.end());
    request.timeoutMs = kPostTimeoutMs;
    request.headers.Add("Content-Type", "multipart/form-data; boundary=" + boundary);
    request.headers.Add("User-Agent", userAgent);
    if (cookies) {
        std::string cookie = cookies->HeaderFor(postUri);
        if (!cookie.empty()) request.headers.Add("Cookie", cookie);
    }

    // The completion runs on the client's worker; the caller waits for it here.
    struct Wait {
        std::mutex mutex;
        std::condition_variable done;
        std::unique_ptr<platform::HttpTransfer> reply;
    };
    // Shared by this call and the completion, so a completion that arrives after PostForm has
    // returned still finds a live mutex.
    auto wait = std::make_shared<Wait>();
    request.onDone = [wait, cookies, postUri](const platform::HttpTransfer& done) {
        // Cookies are stored before the reply is published, so a caller woken by the reply can
        // already use them in its next request.
        if (cookies) cookies->Store(postUri, done.ResponseHeaders());
        std::lock_guard lock(wait->mutex);
        wait->reply = std::make_unique<HeldReply>(done);
        wait->done.notify_all();
    };
    if (!http) http = platform::HttpClient::Instance();
    // Started before the mutex is taken: a client that completes on this very thread would
    // otherwise lock it twice.
    std::unique_ptr<platform::HttpTransfer> running = http->Start(request);
    // The wait gives the mutex up while it sleeps, which lets the completion in. The 20 ms limit
    // is there because IsDone can turn true without any notification.
    std::unique_lock lock(wait->mutex);
    // A client that refuses at once without calling back is done without a reply call.
    while (!wait->reply && !running->IsDone())
        wait->done.wait_for(lock, std::chrono::milliseconds(20));
    if (wait->reply) return std::move(wait->reply);
    return std::make_unique<HeldReply>(*running);
}

}  // namespace town
