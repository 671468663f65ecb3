/*
 * Runs a one-connection-at-a-time server on a background thread, so that a web client can be
 * tested against exact bytes. The constructor binds and listens before starting the thread, which
 * then hands each accepted connection to Serve. Serve collects a request, records it and takes the
 * oldest scripted answer. The test thread and the server thread share the answers, requests and
 * hang-up flag under one mutex, while an atomic flag ends the loops.
 */
#include "platform/http/RawHttpPeer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace town::test {

namespace {

// Bytes still expected after the head, from its Content-Length.
size_t BodyLength(const std::string& head) {
    // Header names are case-insensitive, so the search runs on a lower-cased copy.
    std::string lower;
    for (char c : head)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    size_t at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    // The 17 skips the CRLF and "content-length:"; strtoul then passes over blanks and stops at
    // the line's end.
    return std::strtoul(lower.c_str() + at + 17, nullptr, 10);
}

}  // namespace

RawHttpPeer::RawHttpPeer() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0, so the system picks a free one, which getsockname writes back into
    // address.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) ||
        ::listen(socket_, 8)) {
        ADD_FAILURE() << "RawHttpPeer: cannot listen";
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
        while (!stop_) {
            pollfd waiting{socket_, POLLIN, 0};
            // The 10 ms limit lets the loop notice stop_ even when nobody connects.
            if (::poll(&waiting, 1, 10) <= 0) continue;
            int client = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) Serve(client);
        }
    });
}

RawHttpPeer::~RawHttpPeer() {
    stop_ = true;
    // The thread uses socket_ until it ends, so the join must precede the close. It is not
    // joinable when listening failed.
    if (thread_.joinable()) thread_.join();
    if (socket_ >= 0) ::close(socket_);
}

std::string RawHttpPeer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void RawHttpPeer::Script(Answer answer) {
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(answer));
}

// Extra headers must each end in CRLF, because the blank line follows them directly.
RawHttpPeer::Answer RawHttpPeer::Reply(const std::string& status, const std::string& body,
                                       const std::string& headers) {
    return {"HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n" + headers + "\r\n" + body,
            false};
}

std::vector<std::string> RawHttpPeer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool RawHttpPeer::WaitForHangUp() {
    std::unique_lock lock(mutex_);
    // The flag is tested under the lock, so a hang-up before this call also counts; a timeout
    // returns false.
    return changed_.wait_for(lock, std::chrono::seconds(2), [this] { return hungUp_; });
}

void RawHttpPeer::Serve(int client) {
    std::string request;
    char buffer[4096];
    size_t headEnd = std::string::npos;
    while (!stop_) {
        pollfd waiting{client, POLLIN, 0};
        if (::poll(&waiting, 1, 10) <= 0) continue;
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
        if (headEnd == std::string::npos) headEnd = request.find("\r\n\r\n");
        // With headEnd at 40 and a Content-Length of 5, the request is complete at 49 bytes.
        if (headEnd != std::string::npos &&
            request.size() >= headEnd + 4 + BodyLength(request.substr(0, headEnd + 2)))
            break;
    }
    Answer answer;
    {
        std::lock_guard lock(mutex_);
        // Recorded before anything is sent, so a client holding its reply finds its request in
        // Requests().
        requests_.push_back(request);
        if (answers_.empty()) {
            ADD_FAILURE() << "RawHttpPeer: unscripted request";
        } else {
            answer = std::move(answers_.front());
            answers_.pop_front();
        }
    }
    if (answer.hold) {
        // Hold the line until the client closes it or the peer ends.
        while (!stop_) {
            pollfd waiting{client, POLLIN, 0};
            if (::poll(&waiting, 1, 10) <= 0) continue;
            if (::recv(client, buffer, sizeof buffer, 0) <= 0) {
                std::lock_guard lock(mutex_);
                hungUp_ = true;
                changed_.notify_all();
                break;
            }
        }
    } else {
        ::send(client, answer.bytes.data(), answer.bytes.size(), MSG_NOSIGNAL);
    }
    ::close(client);
}

}  // namespace town::test
