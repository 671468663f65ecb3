// What the harnesses of backend replies share: the library's core as a started library with a
// signed-in player, whose requests stay with the harness instead of going out, on a clock that
// stands still.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace town {
class CirrantConnection;
}  // namespace town

namespace town::fuzz {

class ReplyListener;

class BackendFuzzing {
  public:
    // One request as its connection holds it.
    using Request = std::shared_ptr<CirrantConnection>;

    // The account signed in before each input; CirrantUsers.dat knows it.
    static constexpr const char* kTag = "alice01";
    static constexpr const char* kPassword = "secret1";
    static constexpr const char* kUserId = "u-alice";
    static constexpr const char* kAuthToken = "tok-alice";
    // The request address; nothing is ever sent to it.
    static constexpr const char* kServer = "https://backend.invalid/api";

    // Once per process: the scratch folders with the install key, the iPhone platform layer, the
    // game id, the address above, the clock at 2030-01-01 00:00:00 UTC.
    static void Start();
    // Before each input, after Start: no request waiting, online, the switches off but
    // secure communication as asked, a fresh module table with the address keeper, the own
    // adverts and the events, and the player signed in as the known account of a fresh
    // CirrantUsers.dat. Writes of that file from now on are checked by KnownAccountsCheck.
    static void SignIn(bool secureCommunication = false);
    // Hears every callback; cleared by SignIn.
    static ReplyListener& Listener();

    // The requests queued since the last call, in order: each is running on its channel now,
    // never sent, and ends only through Answer, Fail or DropRequests.
    static std::vector<Request> TakeRequests();
    // The only request queued since the last call; a run without exactly one fails.
    static Request TakeRequest();
    // The server's reply text to a request: its channel hands it over at the next tick, as from
    // the network. A failure that escapes the request's callback fails the run (the queue would
    // end the request in its place).
    static void Answer(const Request& request, std::string_view text);
    // A request that could not reach the server, reported as its last attempt's failure; its
    // channel stays taken until DropRequests.
    static void Fail(const Request& request);
    // Every request dropped, and a handshake still running ended (as failed).
    static void DropRequests();
};

}  // namespace town::fuzz
