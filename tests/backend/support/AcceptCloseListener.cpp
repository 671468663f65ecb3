/*
 * A worker thread polls the listening socket, accepts each connection, counts it and closes it at
 * once. The destructor raises the stop flag, joins the worker and only then closes the socket, so
 * the thread never polls a closed descriptor.
 */
#include "backend/support/AcceptCloseListener.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "backend/support/ClosedPort.h"

namespace town::test {

AcceptCloseListener::AcceptCloseListener() {
    socket_ = ClosedPort::BindFree(port_);
    if (socket_ < 0 || ::listen(socket_, 16) != 0) {
        ADD_FAILURE() << "AcceptCloseListener: cannot listen";
        return;
    }
    thread_ = std::thread([this] {
        while (!stop_) {
            pollfd waiting{socket_, POLLIN, 0};
            // The 10 ms timeout lets the loop look at stop_ again even when no client connects.
            if (::poll(&waiting, 1, 10) <= 0) continue;
            int client = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            ++accepted_;
            ::close(client);
        }
    });
}

AcceptCloseListener::~AcceptCloseListener() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (socket_ >= 0) ::close(socket_);
}

std::string AcceptCloseListener::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace town::test
