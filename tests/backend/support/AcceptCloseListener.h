// A TCP listener on 127.0.0.1 that accepts every connection and closes it without a word.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace town::test {

class AcceptCloseListener {
  public:
    AcceptCloseListener();
    ~AcceptCloseListener();
    AcceptCloseListener(const AcceptCloseListener&) = delete;
    AcceptCloseListener& operator=(const AcceptCloseListener&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    int Accepted() const { return accepted_.load(); }

  private:
    int socket_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::thread thread_;
};

}  // namespace town::test
