/*
 * Binding with port 0 makes the kernel choose a free port, which getsockname then reads back. The
 * constructor keeps only the number and closes the socket, whereas other callers of BindFree own
 * the descriptor and must close it.
 */
#include "backend/support/ClosedPort.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace town::test {

int ClosedPort::BindFree(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    // The kernel gives the port in network byte order. The failure paths above leave port
    // untouched.
    port = ntohs(address.sin_port);
    return fd;
}

ClosedPort::ClosedPort() {
    // Bound and closed again without listening: the port is free and refuses connections.
    int fd = BindFree(port_);
    if (fd < 0) ADD_FAILURE() << "ClosedPort: no free port";
    if (fd >= 0) ::close(fd);
}

std::string ClosedPort::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace town::test
