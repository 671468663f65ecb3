// The started peer over HTTP: it keeps its accounts across starts over one state folder and
// logs every request in order, to the accessor and to the state folder.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/peer/LoopbackPeer.h"
#include "support/TempFolder.h"

namespace town::test {

namespace {

using peer::LoopbackPeer;
using Json = nlohmann::ordered_json;

constexpr int64_t kPeerTime = 1'700'000'000;

std::string Tables() { return std::string(TOWN_SOURCE_DIR) + "/content/Peer"; }

std::unique_ptr<LoopbackPeer> Start(const std::string& state) {
    return peer::StartLoopbackPeer(Tables(), state, [] { return kPeerTime; });
}

// Posts one plain action as the library does, {"action": ..., "data": ...} in the form field
// "data", and gives back the reply's body.
Json Post(const LoopbackPeer& peer, const Json& message) {
    httplib::Client client(peer.Url());
    httplib::Result result = client.Post("/api", httplib::Params{{"data", message.dump()}});
    if (!result) {
        ADD_FAILURE() << "no reply from " << peer.Url();
        return Json();
    }
    return Json::parse(result->body, nullptr, false);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(LoopbackPeerTest, ASecondStartOverTheSameFolderSignsInWithTheStoredAccount) {
    TempFolder state;
    {
        auto first = Start(state.Path());
        ASSERT_TRUE(first->Ready());
        const Json made = Post(*first, {{"action",
                                         {{"name", "registerUser"},
                                          {"tag", "Mayor01"},
                                          {"password", "secret-7"},
                                          {"deviceId", "dev-7"}}}});
        EXPECT_EQ(made["data"]["userId"], "u-Mayor01");
        const Json saved =
            Post(*first, {{"action", {{"name", "saveGameSession"}, {"authToken", "tok-Mayor01"}}},
                          {"data",
                           {{"custom", {{"coins", 5}}},
                            {"sessionType", "persistent-one-way"},
                            {"label", "game"}}}});
        EXPECT_EQ(saved["data"]["gameSessionId"], "gs-1");
        EXPECT_EQ(saved["data"]["datetime"], kPeerTime);
        Post(*first, {{"action", {{"name", "updateUserProfile"}, {"authToken", "tok-Mayor01"}}},
                      {"data", {{"status", "building"}}}});
    }
    // Passwords are kept as digests only.
    EXPECT_EQ(ReadText(state.Join("peer-state.json")).find("secret-7"), std::string::npos);

    auto second = Start(state.Path());
    ASSERT_TRUE(second->Ready());
    const Json signedIn =
        Post(*second,
             {{"action", {{"name", "loginUser"}, {"tag", "Mayor01"}, {"password", "secret-7"}}}});
    EXPECT_EQ(signedIn["data"]["userId"], "u-Mayor01");
    EXPECT_EQ(signedIn["data"]["authToken"], "tok-Mayor01");
    const Json wrong =
        Post(*second,
             {{"action", {{"name", "loginUser"}, {"tag", "Mayor01"}, {"password", "secret-8"}}}});
    EXPECT_EQ(wrong["error_message"], "Invalid Credentials");
    const Json profile =
        Post(*second, {{"action", {{"name", "retrieveUserProfile"}, {"authToken", "tok-Mayor01"}}},
                       {"data", Json::object()}});
    EXPECT_EQ(profile["data"]["status"], "building");
    const Json sessions =
        Post(*second, {{"action", {{"name", "retrieveGameSession"}, {"authToken", "tok-Mayor01"}}},
                       {"data", {{"identifiers", Json::array({{{"label", "game"}}})}}}});
    EXPECT_EQ(sessions["data"]["sessions"],
              Json::parse(R"([{"gameSessionId":"gs-1","label":"game",)"
                          R"("sessionType":"persistent-one-way","datetime":1700000000,)"
                          R"("custom":{"coins":5}}])"));
}

// A game that holds the stamp of the last save it made or took asks with it, and is sent a save
// only when one was made since (by another device); stamps grow also within one server second.
TEST(LoopbackPeerTest, ASaveIsSentOnlyWhenNewerThanTheStampTheAskerHolds) {
    TempFolder state;
    auto peer = Start(state.Path());
    ASSERT_TRUE(peer->Ready());
    Post(*peer, {{"action", {{"name", "registerUser"}, {"tag", "Mayor03"}, {"password", "pw"}}}});
    std::vector<Json> stamps;
    for (int coins : {1, 2}) {
        const Json saved =
            Post(*peer, {{"action", {{"name", "saveGameSession"}, {"authToken", "tok-Mayor03"}}},
                         {"data",
                          {{"custom", {{"coins", coins}}},
                           {"sessionType", "persistent-one-way"},
                           {"label", "game"}}}});
        stamps.push_back(saved["data"]["datetime"]);
    }
    EXPECT_EQ(stamps, (std::vector<Json>{kPeerTime, kPeerTime + 1}));

    struct Case {
        const char* name;
        Json identifier;
        Json sent;  // the "custom" of each session sent
    };
    const Json latest = Json::array({{{"coins", 2}}});
    const Case cases[] = {
        {"no time", {{"label", "game"}}, latest},
        {"time 0", {{"label", "game"}, {"datetime", 0}}, latest},
        {"the first save's time", {{"label", "game"}, {"datetime", kPeerTime}}, latest},
        {"the last save's time", {{"label", "game"}, {"datetime", kPeerTime + 1}}, Json::array()},
        {"a later time", {{"label", "game"}, {"datetime", kPeerTime + 60}}, Json::array()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json reply = Post(
            *peer, {{"action", {{"name", "retrieveGameSession"}, {"authToken", "tok-Mayor03"}}},
                    {"data", {{"identifiers", Json::array({c.identifier})}}}});
        Json sent = Json::array();
        for (const Json& session : reply["data"]["sessions"]) sent.push_back(session["custom"]);
        EXPECT_EQ(sent, c.sent);
    }
}

TEST(LoopbackPeerTest, LogsEveryRequestInOrderWithSecretsMasked) {
    TempFolder state;
    auto peer = Start(state.Path());
    ASSERT_TRUE(peer->Ready());
    Post(*peer, {{"action", {{"name", "registerUser"}, {"tag", "Mayor02"}, {"password", "pw"}}}});
    Post(*peer,
         {{"action", {{"name", "customQuery"}, {"authToken", "tok-Mayor02"}}},
          {"data",
           {{"queryService", "retrieveDailyBonusCalendar"}, {"queryParameters", Json::object()}}}});
    Post(*peer, {{"action", {{"name", "changeUserPassword"}, {"authToken", "tok-Mayor02"}}},
                 {"data", {{"oldPassword", "pw"}, {"newPassword", "pw2"}}}});
    const std::vector<std::string> expected = {
        R"(registerUser {})",
        R"(customQuery {"queryService":"retrieveDailyBonusCalendar","queryParameters":{}})",
        R"(changeUserPassword {"oldPassword":"***","newPassword":"***"})",
    };
    EXPECT_EQ(peer->Log(), expected);
    EXPECT_EQ(ReadText(state.Join("requests.log")),
              expected[0] + "\n" + expected[1] + "\n" + expected[2] + "\n");
}

}  // namespace town::test
