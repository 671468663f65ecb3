#include "app/peer/LoopbackBackend.h"

#include <httplib.h>

#include "app/peer/PeerReporter.h"

namespace town::peer {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// application/x-www-form-urlencoded decoding: "+" is a space, %XX a byte.
std::string FormDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // Both hex digits must be there: "%41" gives 4 * 16 + 1 = 65, an "A", while "%4" at
            // the end or "%zz" stays as typed.
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> LoopbackBackend::FormFields(
    std::string_view body) {
    // Pairs are split before decoding, so an encoded "&" or "=" stays part of its value. Order and
    // repeated names are kept: "a=1&&b" gives a with "1" and b with an empty value, and the empty
    // pair is dropped.
    std::vector<std::pair<std::string, std::string>> fields;
    while (!body.empty()) {
        size_t end = body.find('&');
        std::string_view pair = body.substr(0, end);
        // Only the first "=" separates, so "k=a=b" has the value "a=b".
        size_t eq = pair.find('=');
        if (!pair.empty()) {
            fields.emplace_back(
                FormDecode(pair.substr(0, eq)),
                eq == std::string_view::npos ? "" : FormDecode(pair.substr(eq + 1)));
        }
        if (end == std::string_view::npos) break;
        body.remove_prefix(end + 1);
    }
    return fields;
}

LoopbackBackend::Reply LoopbackBackend::Reply::Send(int status, std::string body) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

LoopbackBackend::Reply LoopbackBackend::Reply::Stall(std::string body) {
    Reply reply;
    reply.kind = Kind::Stall;
    reply.body = std::move(body);
    return reply;
}

LoopbackBackend::Reply LoopbackBackend::Reply::Truncate(size_t announced, std::string body) {
    Reply reply;
    reply.kind = Kind::Truncate;
    reply.announced = announced;
    reply.body = std::move(body);
    return reply;
}

LoopbackBackend::Reply LoopbackBackend::Reply::Chunks(std::string body, int pieces,
                                                      std::chrono::milliseconds pause) {
    Reply reply;
    reply.kind = Kind::Chunks;
    reply.body = std::move(body);
    // At least one piece, because Handle divides by this number.
    reply.pieces = pieces < 1 ? 1 : pieces;
    reply.pause = pause;
    return reply;
}

LoopbackBackend::LoopbackBackend() : server_(std::make_unique<httplib::Server>()) {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    };
    // Posts read their own body: the server library refuses a form body above 8 KB that it
    // reads itself, and a long session's stat batches are larger.
    auto posted = [this](const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& content) {
        // The server passes the request as const, so the body is gathered in a copy that Handle
        // can read like any other request.
        httplib::Request whole = request;
        content([&whole](const char* data, size_t length) {
            whole.body.append(data, length);
            return true;
        });
        Handle(whole, response);
    };
    server_->Post("/api", posted);
    server_->Get(R"(/cdn/.+)", handler);
    // Anything else is unscripted.
    server_->Get(R"(.*)", handler);
    server_->Post(R"(.*)", posted);
    // One request per connection, so stopping never waits on an idle kept-alive line.
    server_->set_keep_alive_max_count(1);
    // Bound here and not on the thread, so the port is known, and Url works, once the constructor
    // returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        PeerReporter::Problem("LoopbackBackend: no free port");
        return;
    }
    // listen_after_bind blocks until the server is stopped, hence the thread of its own.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits for the server to report that it runs, but goes on after five seconds even if it does
    // not.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackBackend::~LoopbackBackend() { Stop(); }

// Stalls are released first, since a handler still waiting would hold up the join for up to 10
// seconds. A second call, as from the destructor after an explicit Stop, finds no thread left to
// join.
void LoopbackBackend::Stop() {
    Release();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackBackend::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// The path is matched without its query, and each queued reply serves one request.
void LoopbackBackend::Script(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    scripts_[path].push_back(std::move(reply));
}

void LoopbackBackend::Respond(const std::string& path, Responder responder) {
    std::unique_lock lock(mutex_);
    // The lock is held from the end of this wait to the change below, so no new call of the old
    // responder can slip in between. A responder must not call this for its own path: it would
    // wait for itself.
    responderDone_.wait(lock, [&] { return respondersRunning_[path] == 0; });
    if (responder) {
        responders_[path] = std::move(responder);
        retired_.erase(path);
    } else if (responders_.erase(path) > 0) {
        retired_.insert(path);
    }
}

void LoopbackBackend::Release() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a stalled request cannot check the flag, miss the change and then
        // sleep through the notice. It is never reset.
        released_ = true;
    }
    released_cv_.notify_all();
}

void LoopbackBackend::ReleaseStalled() {
    {
        std::lock_guard lock(mutex_);
        // A stalled request remembers the number it started with. One that began at 0 goes on when
        // this becomes 1, while a later one remembers 1 and waits.
        ++stallGeneration_;
    }
    released_cv_.notify_all();
}

std::vector<LoopbackBackend::Received> LoopbackBackend::Requests() const {
    std::lock_guard lock(mutex_);
    return received_;
}

size_t LoopbackBackend::RepliesLeft() const {
    std::lock_guard lock(mutex_);
    size_t left = 0;
    for (const auto& [path, replies] : scripts_) left += replies.size();
    return left;
}

// The caller must hold mutex_. When nothing is queued, reply is left as it was.
bool LoopbackBackend::NextReply(const std::string& path, Reply& reply) {
    auto found = scripts_.find(path);
    if (found == scripts_.end() || found->second.empty()) return false;
    reply = std::move(found->second.front());
    found->second.pop_front();
    return true;
}

void LoopbackBackend::Handle(const httplib::Request& request, httplib::Response& response) {
    Received received;
    received.method = request.method;
    received.path = request.path;
    size_t mark = request.target.find('?');
    if (mark != std::string::npos) received.query = request.target.substr(mark + 1);
    received.contentType = request.get_header_value("content-type");
    received.sdk = request.get_header_value("cirrant-sdk");
    // Compared by its start, so a charset after the type does no harm; bodies of other types yield
    // no fields.
    if (received.contentType.starts_with("application/x-www-form-urlencoded"))
        received.fields = FormFields(request.body);

    Reply reply;
    bool scripted = false;
    Responder responder;
    bool responderRetired = false;
    {
        std::lock_guard lock(mutex_);
        // Recorded before any answer is chosen, so Requests also shows those that stall or go
        // unanswered.
        received_.push_back(received);
        if (auto found = responders_.find(request.path); found != responders_.end()) {
            // Copied and counted under one lock, so Respond either sees this call running or has
            // already changed the responder. The call itself comes after the lock is dropped, so a
            // slow responder does not block other requests.
            responder = found->second;
            ++respondersRunning_[request.path];
        } else {
            scripted = NextReply(request.path, reply);
        }
        responderRetired = !responder && retired_.contains(request.path);
    }
    if (responder) {
        // Counted down however the call ends, so Respond never waits for good.
        struct Running {
            LoopbackBackend& backend;
            const std::string& path;
            ~Running() {
                {
                    std::lock_guard lock(backend.mutex_);
                    --backend.respondersRunning_[path];
                }
                backend.responderDone_.notify_all();
            }
        };
        std::optional<Reply> answer;
        {
            // The inner scope ends the count before the fallback below takes mutex_; the
            // destructor locks it too, and the lock is not recursive.
            Running running{*this, request.path};
            answer = responder(received);
        }
        if (answer) {
            reply = std::move(*answer);
            scripted = true;
        } else {
            // The responder declined, so the path's scripted replies get their turn.
            std::lock_guard lock(mutex_);
            scripted = NextReply(request.path, reply);
        }
    }
    if (!scripted && responderRetired) {
        // A request still on its way when its peer went at the end of a test: no answer is
        // owed any more, and the finished test is not failed for it.
        response.status = 503;
        response.set_content("peer gone", "text/plain");
        return;
    }
    if (!scripted) {
        PeerReporter::Problem("LoopbackBackend: unscripted " + request.method + " " + request.path);
        response.status = 500;
        response.set_content("unscripted", "text/plain");
        return;
    }

    switch (reply.kind) {
        case Reply::Kind::Stall: {
            std::unique_lock lock(mutex_);
            // Read under the lock, so a ReleaseStalled after this point is noticed. The wait gives
            // the lock up, so other requests pass meanwhile; after 10 seconds the reply goes out
            // anyway.
            const int generation = stallGeneration_;
            released_cv_.wait_for(lock, std::chrono::seconds(10), [this, generation] {
                return released_ || stallGeneration_ != generation;
            });
            response.status = 200;
            response.set_content(reply.body, "text/plain");
            break;
        }
        case Reply::Kind::Reply:
            response.status = reply.status;
            response.set_content(reply.body, "text/plain");
            break;
        case Reply::Kind::Truncate: {
            // The provider runs after Handle has returned and its local reply is gone, so the body
            // is shared with the lambda.
            auto body = std::make_shared<std::string>(reply.body);
            response.status = 200;
            response.set_content_provider(reply.announced, "application/octet-stream",
                                          [body](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset < body->size())
                                                  sink.write(body->data() + offset,
                                                             body->size() - offset);
                                              // Ends the reply short of its announced length and
                                              // drops the line.
                                              return false;
                                          });
            break;
        }
        case Reply::Kind::Chunks: {
            auto body = std::make_shared<std::string>(reply.body);
            const size_t pieces = static_cast<size_t>(reply.pieces);
            // Rounded up so that nothing is left over: 10 bytes in 3 pieces give (10 + 2) / 3 = 4,
            // sent as 4, 4 and 2. A short body may need fewer pieces: 4 bytes in 3 give a size of
            // 2 and two pieces.
            const size_t size = (body->size() + pieces - 1) / pieces;
            // The count of bytes sent must last from one provider call to the next, so it too is
            // shared.
            auto sent = std::make_shared<size_t>(0);
            const auto pause = reply.pause;
            response.status = 200;
            response.set_chunked_content_provider(
                "application/octet-stream",
                [body, size, sent, pause](size_t, httplib::DataSink& sink) {
                    // No pause comes before the first piece, but there is one before each later
                    // piece and before the end mark.
                    if (*sent > 0) std::this_thread::sleep_for(pause);
                    // An empty body ends here on the first call, without a pause or a piece.
                    if (*sent >= body->size()) {
                        sink.done();
                        return true;
                    }
                    const size_t n = std::min(size, body->size() - *sent);
                    sink.write(body->data() + *sent, n);
                    *sent += n;
                    return true;
                });
            break;
        }
    }
}

}  // namespace town::peer
