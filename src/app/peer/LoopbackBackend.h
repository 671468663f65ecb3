// A scripted backend server on 127.0.0.1 for transport tests: records POST /api, serves GET /cdn.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace town::peer {

class LoopbackBackend {
  public:
    // How the server answers one request on a path; each path takes its replies in order.
    struct Reply {
        enum class Kind { Reply, Stall, Truncate, Chunks };

        Kind kind = Kind::Reply;
        int status = 200;
        std::string body;
        size_t announced = 0;  // Truncate: the Content-Length sent
        int pieces = 1;        // Chunks: how many pieces the body is cut into
        std::chrono::milliseconds pause{0};

        static Reply Send(int status, std::string body);
        // Sends no headers until Release (or 10 s of real time), then a 200 with the body.
        static Reply Stall(std::string body = "");
        // Announces a Content-Length of announced, sends the body (shorter) and drops the line.
        static Reply Truncate(size_t announced, std::string body);
        // A 200 in chunked encoding: the body in that many pieces with real pauses between.
        static Reply Chunks(std::string body, int pieces, std::chrono::milliseconds pause);
    };

    // One request as it arrived.
    struct Received {
        std::string method;
        std::string path;
        std::string query;  // raw, as sent after "?"
        std::string contentType;
        std::string sdk;                                          // the "cirrant-sdk" header
        std::vector<std::pair<std::string, std::string>> fields;  // decoded form fields
    };

    // The name=value pairs of a form body or a query, decoded ("+" a space, %XX a byte).
    static std::vector<std::pair<std::string, std::string>> FormFields(std::string_view body);

    // Binds a free port and serves on its own thread; ready when this returns.
    LoopbackBackend();
    // Releases stalls, stops the server and joins its thread.
    ~LoopbackBackend();
    // The same, ahead of the destructor: no request reaches a responder after this returns.
    void Stop();
    LoopbackBackend(const LoopbackBackend&) = delete;
    LoopbackBackend& operator=(const LoopbackBackend&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const;

    // Queues a reply for "/api" or "/cdn/<name>". Requests without one get a 500 and fail the
    // running test.
    void Script(const std::string& path, Reply reply);
    // Answers the requests on a path: a peer that computes its replies. It runs on the
    // server's thread; none falls back to the scripted replies. Null removes it; a request
    // reaching the path after that, with no scripted reply, gets a quiet 503. Replacing or
    // removing waits for the path's calls still running, so the old responder's owner may go.
    using Responder = std::function<std::optional<Reply>(const Received&)>;
    void Respond(const std::string& path, Responder responder);
    // Lets every stalled request go on, and any later one at once.
    void Release();
    // Lets the requests stalled now go on; later stalls wait again.
    void ReleaseStalled();

    std::vector<Received> Requests() const;
    // Replies scripted and not yet used.
    size_t RepliesLeft() const;

  private:
    void Handle(const httplib::Request& request, httplib::Response& response);
    bool NextReply(const std::string& path, Reply& reply);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable released_cv_;
    bool released_ = false;
    int stallGeneration_ = 0;
    std::map<std::string, std::deque<Reply>> scripts_;
    std::map<std::string, Responder> responders_;
    // Calls of each path's responder still running on the server's threads; a responder is
    // replaced or taken away only once its calls are done, so its owner may go right after.
    std::map<std::string, int> respondersRunning_;
    std::condition_variable responderDone_;
    // Paths whose responder was taken away: a late request there is answered 503 quietly.
    std::set<std::string> retired_;
    std::vector<Received> received_;
};

}  // namespace town::peer
