/*
 * Plays the game's backend at "/api" of a loopback server. Each request is parsed, recorded and
 * logged, then answered by the first that applies: a queued fault, a handler set for its action,
 * or the built-in rules over accounts, profiles, sessions and loaded tables. Changes to the kept
 * state are written after the answer is made, if a folder was given. One mutex guards all members;
 * the public methods take it, while the private helpers rely on their caller holding it. Load
 * tables before setting single ones, because loading replaces them all.
 */
#include "app/peer/ActionPeer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/peer/GameModuleAnswers.h"
#include "app/peer/PeerReply.h"
#include "app/peer/PeerReporter.h"
#include "app/peer/PeerState.h"
#include "app/peer/SocialAnswers.h"

namespace town::peer {

namespace {

using Json = ActionPeer::Json;

std::string ErrorBody(const std::string& message, int code) {
    return PeerReply::Error(message, code);
}

std::string Text(const Json& object, const char* key) { return PeerReply::Text(object, key); }

// A save's stamp, or the time a request names: its integer "datetime", else 0 (a table's save
// without one is older than any the game holds).
int64_t SavedAt(const Json& object) {
    // Only a JSON integer counts: a number held as text or with a fraction gives 0 as well.
    const auto found = object.find("datetime");
    return found != object.end() && found->is_number_integer() ? found->get<int64_t>() : 0;
}

// What the request log shows of a request: secrets replaced by "***".
Json Masked(const Json& value) {
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& item : value) out.push_back(Masked(item));
        return out;
    }
    if (!value.is_object()) return value;
    Json out = Json::object();
    // Keys are compared exactly, at any depth, so {"user":{"password":"x","tag":"a"}} becomes
    // {"user":{"password":"***","tag":"a"}}. A credential under a new key has to be added to this
    // test, or it shows in the log.
    for (const auto& [key, item] : value.items()) {
        const bool secret =
            key == "password" || key == "oldPassword" || key == "newPassword" || key == "authToken";
        out[key] = secret ? Json("***") : Masked(item);
    }
    return out;
}

// The form of an account in the saved state, read back by TakeState under the same keys. The
// password passes through StoredPassword, so an account that was loaded holds that form while one
// just registered holds the text it sent; that is why passwords are compared through
// PasswordMatches and not with ==.
Json AccountJson(const ActionPeer::Account& a) {
    return Json{{"tag", a.tag},
                {"password", PeerState::StoredPassword(a.password)},
                {"userId", a.userId},
                {"authToken", a.authToken},
                {"deviceId", a.deviceId}};
}

// The part of an account that replies carry; the password and the device id are left out.
Json AccountData(const ActionPeer::Account& account) {
    return Json{{"userId", account.userId}, {"tag", account.tag}, {"authToken", account.authToken}};
}

}  // namespace

ActionPeer::ActionPeer(LoopbackBackend& backend) : backend_(backend) {
    // The responder captures this, so the peer must stay at its address while registered, and the
    // backend has to outlive it because the destructor calls it again.
    backend_.Respond(
        "/api", [this](const LoopbackBackend::Received& received) { return Answer(received); });
}

// Takes the responder off the path, so that later requests don't reach a destroyed peer.
ActionPeer::~ActionPeer() { backend_.Respond("/api", nullptr); }

void ActionPeer::AddAccount(Account account) {
    std::lock_guard lock(mutex_);
    accounts_.push_back(std::move(account));
}

std::vector<ActionPeer::Account> ActionPeer::Accounts() const {
    std::lock_guard lock(mutex_);
    return accounts_;
}

void ActionPeer::SetNextTagPrefix(std::string prefix) {
    std::lock_guard lock(mutex_);
    nextTagPrefix_ = std::move(prefix);
}

void ActionPeer::SetInvitationCode(std::string code) {
    std::lock_guard lock(mutex_);
    invitationCode_ = std::move(code);
}

void ActionPeer::SetServerTime(int64_t seconds) {
    std::lock_guard lock(mutex_);
    serverTime_ = seconds;
    // Now prefers the clock, so a fixed time takes effect only once the clock is dropped.
    // Whichever of the two setters was called last decides.
    clock_ = nullptr;
}

void ActionPeer::SetServerClock(std::function<int64_t()> clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

// Takes no lock, as it is called while a request is being answered under the mutex. The clock
// function therefore runs under it too.
int64_t ActionPeer::Now() const { return clock_ ? clock_() : serverTime_; }

bool ActionPeer::LoadTables(const std::string& folder) {
    std::string error;
    // The files are read before the lock is taken, and a failed load returns without touching the
    // tables in use.
    std::optional<PeerTables> tables = PeerTables::Load(folder, error);
    if (!tables) {
        PeerReporter::Problem("ActionPeer: tables in " + folder + ": " + error);
        return false;
    }
    std::lock_guard lock(mutex_);
    tables_ = std::move(*tables);
    const Json& users = tables_.users;
    if (users.contains("nextTagPrefix")) nextTagPrefix_ = Text(users, "nextTagPrefix");
    if (users.contains("invitationCode")) invitationCode_ = Text(users, "invitationCode");
    // The friends are emptied even when the tables name none, so a list given through SetFriends
    // has to be set after loading. The tag prefix and the invitation code, by contrast, keep their
    // values when the tables lack them.
    friends_.clear();
    if (users.contains("friends") && users["friends"].is_array())
        for (const Json& f : users["friends"]) friends_.push_back(f);
    return true;
}

void ActionPeer::KeepStateIn(const std::string& folder) {
    std::optional<Json> state = PeerState::Load(folder);
    std::lock_guard lock(mutex_);
    stateFolder_ = folder;
    // Saved lists replace those in memory, so accounts added before this call are lost if the
    // saved state has an account list; those added afterwards join the loaded ones.
    if (state) TakeState(*state);
    // Remembers the present state as already saved, so that a first request which changes nothing
    // writes nothing.
    savedState_ = StateJson().dump();
}

// Collects what has to survive a restart. Tables, friends, faults, handlers and the request log
// are not part of it. SaveState compares the dumped text of this object to notice changes, so a
// member added here is tracked and saved, but needs a matching branch in TakeState to be read
// back.
Json ActionPeer::StateJson() const {
    Json accounts = Json::array();
    for (const Account& a : accounts_) accounts.push_back(AccountJson(a));
    Json profiles = Json::object();
    for (const auto& [userId, profile] : profiles_) profiles[userId] = profile;
    return Json{{"accounts", accounts},
                {"profiles", profiles},
                {"sessions", sessions_},
                {"nextTag", nextTag_},
                {"bonusCollected", bonusCollected_},
                {"liveEventsSent", liveEventsSent_}};
}

void ActionPeer::TakeState(const Json& state) {
    // Each key is checked by itself: one that is absent or of the wrong kind leaves its member as
    // it was, while a valid one replaces the member's whole content.
    if (state.contains("accounts") && state["accounts"].is_array()) {
        accounts_.clear();
        for (const Json& a : state["accounts"])
            accounts_.push_back({Text(a, "tag"), Text(a, "password"), Text(a, "userId"),
                                 Text(a, "authToken"), Text(a, "deviceId")});
    }
    if (state.contains("profiles") && state["profiles"].is_object()) {
        profiles_.clear();
        for (const auto& [userId, profile] : state["profiles"].items()) profiles_[userId] = profile;
    }
    if (state.contains("sessions") && state["sessions"].is_array()) {
        sessions_.clear();
        for (const Json& session : state["sessions"]) sessions_.push_back(session);
    }
    if (state.contains("nextTag") && state["nextTag"].is_number_integer())
        nextTag_ = state["nextTag"].get<int>();
    // Both sets are stored as arrays of strings and read by the same steps; entries that are not
    // strings are skipped.
    for (const auto& [key, into] : {std::pair{"bonusCollected", &bonusCollected_},
                                    std::pair{"liveEventsSent", &liveEventsSent_}}) {
        if (!state.contains(key) || !state[key].is_array()) continue;
        into->clear();
        for (const Json& id : state[key])
            if (id.is_string()) into->insert(id.get<std::string>());
    }
}

// Writes the state when a request changed it; nothing while no folder keeps it.
void ActionPeer::SaveState() {
    if (stateFolder_.empty()) return;
    const std::string state = StateJson().dump();
    if (state == savedState_) return;
    // The saved text is remembered only after a successful write, so a failed one is tried again
    // at the next request that reaches this point, even if that request changes nothing.
    if (PeerState::Save(stateFolder_, Json::parse(state)))
        savedState_ = state;
    else
        PeerReporter::Problem("ActionPeer: cannot write the state in " + stateFolder_);
}

void ActionPeer::SetFriends(std::vector<Json> friends) {
    std::lock_guard lock(mutex_);
    friends_ = std::move(friends);
}

std::vector<Json> ActionPeer::Sessions() const {
    std::lock_guard lock(mutex_);
    return sessions_;
}

Json ActionPeer::Profile(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    auto found = profiles_.find(userId);
    // An unknown user gives an empty object and no entry is made, unlike the profile actions in
    // TableAnswer, which create one.
    return found == profiles_.end() ? Json::object() : found->second;
}

void ActionPeer::Table(const std::string& name, Json data) {
    // Goes through On, which takes the lock, so none is taken here. Since handlers come before the
    // built-in rules, a table named after a built-in action replaces it, together with its token
    // check.
    On(name, [data](const Request&) { return data; });
}

void ActionPeer::SetEvents(Json events) {
    std::lock_guard lock(mutex_);
    tables_.events = std::move(events);
}

void ActionPeer::SetDailyBonus(Json calendar) {
    std::lock_guard lock(mutex_);
    tables_.dailyBonus = std::move(calendar);
}

void ActionPeer::SetLiveEvents(Json events) {
    std::lock_guard lock(mutex_);
    tables_.liveEvents = std::move(events);
}

void ActionPeer::SetProfile(const std::string& userId, Json profile) {
    std::lock_guard lock(mutex_);
    // Replaces the whole profile, whereas the action "updateUserProfile" merges keys into it. It
    // reaches the state folder with the next request that saves.
    profiles_[userId] = std::move(profile);
}

void ActionPeer::Fault(const std::string& name, int n, LoopbackBackend::Reply reply) {
    std::lock_guard lock(mutex_);
    // Queues n faults for the action, used up one a request in the order they were added. The
    // Field value only fills the slot, as a ready reply is used before the field is looked at. A
    // count of 0 or less queues nothing.
    for (int i = 0; i < n; ++i) faults_[name].push_back({reply, Field::EmptyBody});
}

void ActionPeer::Fault(const std::string& name, int n, Field field) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < n; ++i) faults_[name].push_back({std::nullopt, field});
}

void ActionPeer::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

void ActionPeer::On(const std::string& name, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[name] = std::move(handler);
}

std::vector<ActionPeer::Request> ActionPeer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> ActionPeer::Names() const {
    std::vector<std::string> names;
    // Requests() locks and returns a copy, so this method takes no lock of its own; Texts works
    // the same way.
    for (const Request& r : Requests()) names.push_back(r.name);
    return names;
}

void ActionPeer::Note(const std::string& name, const Json& data) {
    std::lock_guard lock(mutex_);
    AppendLog(name, data);
}

void ActionPeer::AppendLog(const std::string& name, const Json& data) {
    // Only the name and the data are written, with missing data shown as "{}". The action object,
    // which carries the caller's token, stays out of the line.
    const std::string line = name + " " + (data.is_null() ? "{}" : Masked(data).dump());
    log_.push_back(line);
    if (!stateFolder_.empty()) PeerState::AppendLog(stateFolder_, line);
}

std::vector<std::string> ActionPeer::Log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<std::string> ActionPeer::Texts(const std::string& name) const {
    std::vector<std::string> texts;
    for (const Request& r : Requests())
        if (r.name == name) texts.push_back(r.text);
    return texts;
}

const ActionPeer::Account* ActionPeer::FindToken(const std::string& token) const {
    // An empty token matches nobody, even an account whose own token is empty. The pointer leads
    // into accounts_ and is invalid once an account is added, so it must not be kept across a
    // registration.
    for (const Account& a : accounts_)
        if (!token.empty() && a.authToken == token) return &a;
    return nullptr;
}

std::optional<LoopbackBackend::Reply> ActionPeer::Answer(
    const LoopbackBackend::Received& received) {
    Request request;
    for (const auto& [name, value] : received.fields)
        if (name == "data") request.text = value;
    // With exceptions turned off, bad JSON gives a value that is not an object. The request then
    // keeps an empty name, is logged as "(unreadable)" and goes on like any other, so a fault or
    // handler under the empty name can still catch it.
    const Json message = Json::parse(request.text, nullptr, false);
    if (message.is_object() && message.contains("action") && message["action"].is_object()) {
        request.action = message["action"];
        request.name = Text(request.action, "name");
        if (message.contains("data")) request.data = message["data"];
    }
    // Held until the reply is ready, so handlers run under the lock; one that calls a locking
    // method of this peer would take the mutex a second time.
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    AppendLog(request.name.empty() ? std::string("(unreadable)") : request.name, request.data);

    // A fault comes after the request is recorded, so it still shows in Requests and Log, but
    // before any rule runs, so the action has no effect on accounts, profiles or sessions. These
    // replies also lack the "serverTime" added to ordinary ones.
    auto& faults = faults_[request.name];
    if (!faults.empty()) {
        Scripted fault = faults.front();
        faults.pop_front();
        if (fault.reply) return fault.reply;
        switch (fault.field) {
            case Field::TopLevelError:
                return LoopbackBackend::Reply::Send(
                    200, R"({"error_message":"Scripted Fault","error_code":7,"data":{}})");
            case Field::EmptyBody:
                return LoopbackBackend::Reply::Send(200, "");
            case Field::NotJson:
                return LoopbackBackend::Reply::Send(200, "<html>busy</html>");
            case Field::DataList:
                return LoopbackBackend::Reply::Send(200, R"({"data":[1,2]})");
            case Field::MissingKeys:
                return LoopbackBackend::Reply::Send(200, R"({"data":{}})");
            case Field::WrongKinds:
                return LoopbackBackend::Reply::Send(
                    200, R"({"data":{"userId":5,"tag":[],"authToken":{},"nextTag":7,)"
                         R"("timestamp":"soon","invitationCode":1}})");
        }
    }

    std::string error;
    Json data;
    if (auto handler = handlers_.find(request.name); handler != handlers_.end()) {
        data = handler->second(request);
    } else {
        data = TableAnswer(request, error);
    }
    SaveState();
    // Failures are also sent with status 200; the client has to read the code, such as 401 or 404,
    // in the body.
    if (!error.empty()) return LoopbackBackend::Reply::Send(200, error);
    // Each successful answer has to be an object to carry the server time, so a handler's list,
    // text or null is replaced by an empty object.
    if (!data.is_object()) data = Json::object();
    data["serverTime"] = Json{{"timestamp", Now()}};
    return LoopbackBackend::Reply::Send(200, Json{{"data", data}}.dump());
}

Json ActionPeer::TableAnswer(const Request& request, std::string& error) {
    const Json& action = request.action;
    const std::string& name = request.name;
    // An action that brings a token must bring a known one, whatever its name. One without the key
    // passes and is treated as having no caller. Once error is set, Answer ignores the returned
    // value.
    if (action.contains("authToken") && !FindToken(Text(action, "authToken"))) {
        error = ErrorBody("Invalid Auth Token", 401);
        return nullptr;
    }
    if (name == "loginUser") {
        for (const Account& a : accounts_) {
            if (a.tag == Text(action, "tag") &&
                PeerState::PasswordMatches(a.password, Text(action, "password"))) {
                // Another tag and password than those sent: the library keeps what it sent.
                Json data = AccountData(a);
                // The stored profile comes with the sign-in, as the player's data.
                if (auto profile = profiles_.find(a.userId);
                    profile != profiles_.end() && profile->second.is_object())
                    for (const auto& [key, value] : profile->second.items()) data[key] = value;
                // Written after the profile's keys, so that a profile holding "tag" or "password"
                // cannot displace them. An account with tag "t7" is answered with "server-t7".
                data["tag"] = "server-" + a.tag;
                data["password"] = "server-password";
                return data;
            }
        }
        error = ErrorBody("Invalid Credentials", 403);
        return nullptr;
    }
    if (name == "registerUser") {
        // The ids follow from the tag: "t7" gets the user id "u-t7" and the token "tok-t7", so
        // both can be foretold.
        Account account{Text(action, "tag"), Text(action, "password"), "u-" + Text(action, "tag"),
                        "tok-" + Text(action, "tag"), Text(action, "deviceId")};
        accounts_.push_back(account);
        return AccountData(account);
    }
    // Counts up before use: prefix "p" with a counter at 4 answers "p5". The counter is part of
    // the saved state, so numbering goes on after a restart.
    if (name == "retrieveNextAutogeneratedUserTag")
        return Json{{"nextTag", nextTagPrefix_ + std::to_string(++nextTag_)}};
    if (name == "lookupUser") {
        std::vector<std::pair<std::string, std::string>> wanted;
        if (action.contains("deviceId")) wanted.emplace_back("deviceId", Text(action, "deviceId"));
        if (action.contains("identifiers") && action["identifiers"].is_array()) {
            for (const Json& id : action["identifiers"])
                if (id.is_object() && id.contains("tag"))
                    wanted.emplace_back("tag", Text(id, "tag"));
        }
        // Identifiers are tried in order over all accounts, so a match by device wins over one by
        // tag, even when the tag's account was added earlier. An empty device id matches nothing,
        // since accounts without one hold an empty text too.
        for (const auto& [key, value] : wanted) {
            for (const Account& a : accounts_) {
                if ((key == "deviceId" && !value.empty() && a.deviceId == value) ||
                    (key == "tag" && a.tag == value))
                    return AccountData(a);
            }
        }
        error = ErrorBody("User Not Found", 404);
        return nullptr;
    }
    if (name == "registerDevice") return Json::object();
    // Stat batches are taken whole; the one reporting a collected daily bonus marks the day
    // collected for the caller.
    if (name == "saveStat" || name == "saveAnonymousStat") {
        // The search includes the quotes, so a longer name such as "daily_reward_x" doesn't count.
        // Without a token there is no caller and nothing is marked.
        const Account* caller = FindToken(Text(action, "authToken"));
        if (caller && request.data.dump().find("\"daily_reward\"") != std::string::npos)
            bonusCollected_.insert(caller->userId);
        return Json::object();
    }
    if (name == "fireEvent") return FiredEvent(request, FindToken(Text(action, "authToken")));
    if (name == "retrieveServerTime") return Json{{"timestamp", Now()}};
    if (name == "retrieveInvitationCode") return Json{{"invitationCode", invitationCode_}};
    const Account* caller = FindToken(Text(action, "authToken"));
    const Json& data = request.data;
    if (name == "saveGameSession") {
        // Each save is stamped later than every one before it: the game keeps the stamp as the
        // time its own copy reflects, and asks later only for a save newer than that.
        int64_t stamp = Now();
        // With the clock standing at 100, three saves are stamped 100, 101 and 102; a clock set
        // back still yields a later stamp than the last.
        for (const Json& s : sessions_) stamp = std::max(stamp, SavedAt(s) + 1);
        Json session{
            {"gameSessionId", "gs-" + std::to_string(sessions_.size() + 1)},
            {"label", Text(data, "label")},
            {"sessionType", Text(data, "sessionType")},
            {"datetime", stamp},
            {"custom", data.is_object() && data.contains("custom") ? data["custom"] : Json()}};
        sessions_.push_back(session);
        return Json{{"gameSessionId", session["gameSessionId"]}, {"datetime", stamp}};
    }
    if (name == "retrieveGameSession") {
        Json found = Json::array();
        if (data.is_object() && data.contains("identifiers") && data["identifiers"].is_array()) {
            for (const Json& id : data["identifiers"]) {
                // A friend's session is asked for by its id ("retrieveSessionFromUser"
                // names it), the player's own by its label.
                const bool byId = id.is_object() && id.contains("gameSessionId");
                // Asked with a time, only a save newer than it: the asker holds that one.
                const int64_t after = id.is_object() ? SavedAt(id) : 0;
                // Walks from the latest save back and stops at the first match, even if that one
                // is too old to send: stamps only rise, so earlier saves cannot be newer. With a
                // latest stamp of 101, asking after 100 returns it and asking after 101 returns
                // nothing.
                for (auto s = sessions_.rbegin(); s != sessions_.rend(); ++s) {
                    if (byId ? (*s).value("gameSessionId", Json()) == id["gameSessionId"]
                             : (*s)["label"] == Text(id, "label")) {
                        if (after <= 0 || SavedAt(*s) > after) found.push_back(*s);
                        break;
                    }
                }
            }
        }
        return Json{{"sessions", found}};
    }
    if (name == "retrieveUserProfile" || name == "updateUserProfile") {
        const std::string other = Text(data, "userId");
        const Account* who = caller;
        // Only reading may name another user; an update always goes to the caller's own profile.
        if (name == "retrieveUserProfile" && !other.empty()) {
            who = nullptr;
            for (const Account& a : accounts_)
                if (a.userId == other) who = &a;
            if (!who) {
                error = ErrorBody("User Not Found", 404);
                return nullptr;
            }
        }
        if (!who) {
            error = ErrorBody("Invalid Auth Token", 401);
            return nullptr;
        }
        // Makes an empty profile on first use, so even reading one changes the state and leads to
        // a save.
        Json& profile = profiles_[who->userId];
        if (!profile.is_object()) profile = Json::object();
        // Merges at the top level only: {"a":1,"b":2} updated with {"b":3} becomes {"a":1,"b":3},
        // while an object inside is replaced as a whole.
        if (name == "updateUserProfile" && data.is_object())
            for (const auto& [key, value] : data.items()) profile[key] = value;
        Json answer{{"userId", who->userId}, {"tag", who->tag}};
        for (const auto& [key, value] : profile.items()) answer[key] = value;
        return answer;
    }
    if (name == "changeUserPassword") {
        for (Account& a : accounts_) {
            // The caller is a pointer to const, so its account is found again by address to be
            // changed.
            if (&a != caller) continue;
            if (!PeerState::PasswordMatches(a.password, Text(data, "oldPassword"))) {
                error = ErrorBody("Invalid Password", 403);
                return nullptr;
            }
            a.password = Text(data, "newPassword");
        }
        return Json::object();
    }
    if (name == "resetUserPassword" || name == "renewUserPassword") return Json::object();
    if (name == "retrieveFriendsList") {
        size_t start = 0;
        if (data.is_object() && data.contains("range") && data["range"].is_array() &&
            !data["range"].empty() && data["range"][0].is_number_integer())
            start = data["range"][0].get<size_t>();
        Json page = Json::array();
        // Only the first number of "range" is used; the length is always kFriendPage at most. A
        // start past the end gives an empty page, while "friendsCount" still tells the full
        // number.
        for (size_t i = start; i < friends_.size() && i < start + kFriendPage; ++i)
            page.push_back(friends_[i]);
        return Json{{"friendsCount", friends_.size()}, {"friends", page}};
    }
    if (name == "customQuery" || name == "customQuery2") return CustomQuery(request, error);
    // Built anew for each request because registrations add accounts; it passes on only ids and
    // tags. The social rules come before the plain answer tables, so a table entry under a name
    // they answer has no effect.
    std::vector<Json> known;
    for (const Account& a : accounts_) known.push_back({{"userId", a.userId}, {"tag", a.tag}});
    if (std::optional<Json> social =
            SocialAnswers::Answer(name, data, tables_, known, friends_, error))
        return *social;
    if (tables_.answers.contains(name)) return tables_.answers[name];
    return Unknown(name, request, error);
}

Json ActionPeer::FiredEvent(const Request& request, const Account* caller) {
    const std::string event = Text(request.data, "event_name");
    Json events = Json::array();
    if (!caller || !tables_.liveEvents.contains(event) || !tables_.liveEvents[event].is_array())
        return Json{{"events", events}};
    // Sends an event's entries once for each user: insert reports false for a key already there,
    // such as "u-t7/launch", and the list stays empty. Events without a table return earlier and
    // are not remembered, so they can still be sent once a table has them. The set is saved, so a
    // restart doesn't repeat them.
    if (liveEventsSent_.insert(caller->userId + "/" + event).second)
        events = tables_.liveEvents[event];
    return Json{{"events", events}};
}

// A custom query names its service inside: {"queryService", "queryParameters"}.
Json ActionPeer::CustomQuery(const Request& request, std::string& error) {
    const std::string service = Text(request.data, "queryService");
    const Json parameters = request.data.is_object()
                                ? request.data.value("queryParameters", Json::object())
                                : Json::object();
    if (std::optional<Json> answer =
            GameModuleAnswers::Answer(service, parameters, tables_, error)) {
        // The module's answer is the same for everyone; the mark from a reported bonus is added
        // here for this caller alone, in the answer and not in the tables.
        const Account* caller = FindToken(Text(request.action, "authToken"));
        if (service == "retrieveDailyBonusCalendar" && caller &&
            bonusCollected_.count(caller->userId) > 0)
            (*answer)["alreadyCollected"] = true;
        return *answer;
    }
    // Reports the service's name, since the action's own name would not tell which query lacked an
    // answer.
    return Unknown(service, request, error);
}

// Nobody scripted or tabled the action: an error reply, and a report that fails a test.
Json ActionPeer::Unknown(const std::string& name, const Request& request, std::string& error) {
    // Action and data are masked here as well, because the report prints the action with its
    // token.
    PeerReporter::Problem(
        "unknown action \"" + name +
        "\": " + Json{{"action", Masked(request.action)}, {"data", Masked(request.data)}}.dump());
    error = PeerReply::Error("Unknown action " + name);
    return nullptr;
}

}  // namespace town::peer
