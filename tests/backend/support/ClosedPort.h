// A port on 127.0.0.1 that nothing listens on, so connecting to it is refused.
#pragma once

#include <string>

namespace town::test {

class ClosedPort {
  public:
    ClosedPort();
    int Port() const { return port_; }
    std::string Url(const std::string& path) const;

    // A TCP socket bound to a free port of 127.0.0.1 (its number in port); -1 on failure.
    static int BindFree(int& port);

  private:
    int port_ = 0;
};

}  // namespace town::test
