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
                          R"("sessionType":"persistent-one-way","custom":{"coins":5}}])"));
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
