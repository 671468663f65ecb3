// Stand-in for the social network's sign-in page: each request is answered from a script of
// outcomes, so tests decide what the network says.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace town::platform {

// This build has no social network: a request with no scripted outcome left is refused. Main
// thread only.
class SocialLogin {
  public:
    struct Outcome {
        // The network accepted the player.
        bool success = false;
        // The network's id of the player; empty when refused.
        std::string userId;
    };
    using Callback = std::function<void(const Outcome&)>;

    // Answers the request with the next scripted outcome (or a refusal), before returning.
    static void Request(const Callback& callback);
    // The outcomes the next requests get, in order; replaces what is left of an earlier script.
    static void SetScript(std::vector<Outcome> outcomes);
    // How many requests were made since the last Reset.
    static int Requests();
    // Drops the script and the count.
    static void Reset();
};

}  // namespace town::platform
