// The backend's server actions for library tests: reads each request's "data" field, answers
// from small tables and scripted faults, and records what arrived.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/peer/LoopbackBackend.h"

namespace town::peer {

class ActionPeer {
  public:
    using Json = nlohmann::ordered_json;

    // One request as the peer read it.
    struct Request {
        std::string name;
        std::string text;  // the "data" form field as it arrived
        Json action;
        Json data;  // null when the request had no data part
    };

    // Faults in the reply's fields, beside the transport faults of LoopbackBackend.
    enum class Field { TopLevelError, EmptyBody, NotJson, DataList, MissingKeys, WrongKinds };

    struct Account {
        std::string tag;
        std::string password;
        std::string userId;
        std::string authToken;
        std::string deviceId;
    };

    // Answers "/api" of backend until destroyed.
    explicit ActionPeer(LoopbackBackend& backend);
    ~ActionPeer();
    ActionPeer(const ActionPeer&) = delete;
    ActionPeer& operator=(const ActionPeer&) = delete;

    void AddAccount(Account account);
    std::vector<Account> Accounts() const;
    // The next generated user names are prefix + 1, 2, ...
    void SetNextTagPrefix(std::string prefix);
    void SetInvitationCode(std::string code);
    // The peer's clock, sent as "serverTime" in every reply's data.
    void SetServerTime(int64_t seconds);

    // The friends of every account, served in pages of kFriendPage with "friendsCount".
    static constexpr size_t kFriendPage = 100;
    void SetFriends(std::vector<Json> friends);
    // Sessions saved so far, in order: {"gameSessionId", "label", "sessionType", "custom"}.
    std::vector<Json> Sessions() const;
    // A stored profile's extra fields ("custom", "status", ...) by user id.
    Json Profile(const std::string& userId) const;
    // An action answered with this fixed data (store tables and the like).
    void Table(const std::string& name, Json data);

    // The next n requests of the action get the reply or the field fault.
    void Fault(const std::string& name, int n, LoopbackBackend::Reply reply);
    void Fault(const std::string& name, int n, Field field);
    void ClearFaults();
    // Replaces the table answer of an action: the handler gives the reply's "data" object.
    using Handler = std::function<Json(const Request&)>;
    void On(const std::string& name, Handler handler);

    // The reply to one request; also for a peer in front of this one (see HandshakePeer).
    std::optional<LoopbackBackend::Reply> Answer(const LoopbackBackend::Received& received);

    std::vector<Request> Requests() const;
    // The names of the actions in the order they arrived.
    std::vector<std::string> Names() const;
    std::vector<std::string> Texts(const std::string& name) const;

  private:
    struct Scripted {
        std::optional<LoopbackBackend::Reply> reply;
        Field field = Field::EmptyBody;
    };

    // The data of the table answer, or an error reply body in error.
    Json TableAnswer(const Request& request, std::string& error);
    const Account* FindToken(const std::string& token) const;

    LoopbackBackend& backend_;
    mutable std::mutex mutex_;
    std::vector<Account> accounts_;
    std::string nextTagPrefix_ = "Guest";
    int nextTag_ = 0;
    std::string invitationCode_ = "ABCD-1234";
    int64_t serverTime_ = 1'700'000'000;
    std::map<std::string, std::deque<Scripted>> faults_;
    std::map<std::string, Handler> handlers_;
    std::vector<Request> requests_;
    std::vector<Json> friends_;
    std::vector<Json> sessions_;
    std::map<std::string, Json> profiles_;
};

}  // namespace town::peer
