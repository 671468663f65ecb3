// A bare TCP peer on 127.0.0.1 for web client tests: records each request's raw bytes and answers
// with scripted raw bytes, or holds the line open.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace town::test {

class RawHttpPeer {
  public:
    // An answer: raw bytes sent after the request has arrived, then the line is closed; or, with
    // hold, nothing is sent and the line stays open until the peer ends.
    struct Answer {
        std::string bytes;
        bool hold = false;
    };

    RawHttpPeer();
    ~RawHttpPeer();
    RawHttpPeer(const RawHttpPeer&) = delete;
    RawHttpPeer& operator=(const RawHttpPeer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    void Script(Answer answer);
    // A complete reply with that status line tail, extra header lines and body.
    static Answer Reply(const std::string& status, const std::string& body,
                        const std::string& headers = "");

    // The raw requests (head and body) received so far.
    std::vector<std::string> Requests() const;
    // Waits up to two seconds of real time for the held line to be closed by the client.
    bool WaitForHangUp();

  private:
    void Serve(int client);

    int socket_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Answer> answers_;
    std::vector<std::string> requests_;
    bool hungUp_ = false;
};

}  // namespace town::test
