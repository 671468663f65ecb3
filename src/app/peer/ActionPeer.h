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
#include <set>
#include <string>
#include <vector>

#include "app/peer/LoopbackBackend.h"
#include "app/peer/PeerTables.h"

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
    // The peer's clock, sent as "serverTime" in every reply's data: a fixed time, or a clock
    // in Unix seconds read at each reply.
    void SetServerTime(int64_t seconds);
    void SetServerClock(std::function<int64_t()> clock);

    // Answers from the JSON tables of the folder from now on: the fixed answers, the user
    // directory, friends and invitation codes, the daily-bonus calendar, the community events
    // and the known old ids. False (and reported) when a table is unreadable.
    bool LoadTables(const std::string& folder);
    // Takes the accounts, profiles and sessions stored in the folder and keeps them there
    // from now on, with the request log beside them.
    void KeepStateIn(const std::string& folder);

    // The friends of every account, served in pages of kFriendPage with "friendsCount".
    static constexpr size_t kFriendPage = 100;
    void SetFriends(std::vector<Json> friends);
    // Sessions saved so far, in order: {"gameSessionId", "label", "sessionType", "custom"}.
    std::vector<Json> Sessions() const;
    // A stored profile's extra fields ("custom", "status", ...) by user id.
    Json Profile(const std::string& userId) const;
    // An action answered with this fixed data (store tables and the like).
    void Table(const std::string& name, Json data);

    // --- The start-up extras' tables: what a script's "backend" sets of the community events,
    // the daily-bonus calendar, the live events and an account's stored profile
    // --------------------------------- Event id -> {"value", "communityValue", "communityGifts",
    // "individualGifts"}, in place of the folder's.
    void SetEvents(Json events);
    // {"days", "currentDay", "alreadyCollected"}, in place of the folder's.
    void SetDailyBonus(Json calendar);
    // Event name -> the live events it answers once per account, in place of the folder's.
    void SetLiveEvents(Json events);
    // The account's stored profile fields ("custom" with its "private" data, ...), sent with
    // its sign-in.
    void SetProfile(const std::string& userId, Json profile);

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
    // One line per request in the order they came: the action's name and its data part
    // (deciphered when it came enciphered), with passwords and tokens masked.
    std::vector<std::string> Log() const;
    // Adds a request another peer answered (a handshake step) to the log.
    void Note(const std::string& name, const Json& data);

  private:
    struct Scripted {
        std::optional<LoopbackBackend::Reply> reply;
        Field field = Field::EmptyBody;
    };

    // The data of the table answer, or an error reply body in error.
    Json TableAnswer(const Request& request, std::string& error);
    // "fireEvent": the live events tabled for the event's name, the first time the caller
    // fires it; none otherwise.
    Json FiredEvent(const Request& request, const Account* caller);
    const Account* FindToken(const std::string& token) const;
    Json CustomQuery(const Request& request, std::string& error);
    Json Unknown(const std::string& name, const Request& request, std::string& error);
    int64_t Now() const;
    Json StateJson() const;
    void TakeState(const Json& state);
    void SaveState();
    void AppendLog(const std::string& name, const Json& data);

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
    // User ids that collected today's daily bonus (reported by its "daily_reward" stat), and
    // "user id/event name" of the live events already sent.
    std::set<std::string> bonusCollected_;
    std::set<std::string> liveEventsSent_;
    std::function<int64_t()> clock_;
    PeerTables tables_;
    std::string stateFolder_;
    std::string savedState_;
    std::vector<std::string> log_;
};

}  // namespace town::peer
