// Where the loopback peer reports what it cannot answer: a request nobody scripted, a port it
// could not bind, a certificate it could not make.
#pragma once

#include <functional>
#include <string>

namespace town::peer {

class PeerReporter {
  public:
    using Report = std::function<void(const std::string& message)>;

    // Replaces the process's reporter; null goes back to writing to stderr. The tests install
    // one that fails the running test.
    static void Install(Report report);
    // Called from any thread, the server's included.
    static void Problem(const std::string& message);
};

}  // namespace town::peer
