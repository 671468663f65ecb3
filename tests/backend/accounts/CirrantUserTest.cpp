/*
 * Checks how a user's data is read, merged and extended through CirrantUser and CirrantPlayer, how
 * login types translate to and from text keys, and when a player counts as having friends. Most
 * tests parse a JSON text into a dictionary, hand it to SetUserData and read it back through the
 * accessors. The accessors share a name with their setters: with an argument, UserTag and Score
 * write. The dictionary is held by shared pointer, so a test that keeps its own pointer sees later
 * merges in it. Each test builds its own objects, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"

namespace town::test {
namespace {

// Gives a new dictionary on each call, which lets the tests tell by pointer whether a user kept
// its dictionary or took another.
std::shared_ptr<CirrantDictionary> Json(std::string_view text) {
    return std::make_shared<CirrantDictionary>(text);
}

TEST(CirrantUserTest, WithoutUserDataEverythingIsEmptyAndSettersDoNothing) {
    CirrantPlayer player;
    for (const std::string& text :
         {player.UserID(), player.UserTag(), player.PictureUrl(), player.UserStatus(),
          player.UserEmail(), player.FacebookID(), player.Name(), player.UserGameSesssionID(),
          player.AuthToken(), player.Password(), player.GameCenterID(), player.GoogleID(),
          player.AmazonID(), player.InviteCode()})
        EXPECT_EQ(text, "");
    EXPECT_EQ(player.Score(), 0);
    EXPECT_EQ(player.CustomData(), nullptr);
    EXPECT_EQ(player.PrivateData_Safe(), nullptr);
    // Without data a user counts as light; once data is present, the "autoCreated" key decides.
    EXPECT_TRUE(player.LightUser());
    player.UserTag("t");
    player.Score(4);
    // UserTag and Score don't create the missing dictionary, unlike SetUserInfo, which stores its
    // value even on an empty user.
    EXPECT_EQ(player.UserData(), nullptr);
    EXPECT_FALSE(player.HasFriend());
    EXPECT_EQ(player.GetUserInfo("tag"), nullptr);
}

TEST(CirrantUserTest, AccessorsReadTheirKeys) {
    CirrantPlayer player;
    player.SetUserData(Json(R"({"userId": 7, "tag": "ann", "score": 12, "status": "ok",
        "email": "", "emails": ["a@x", "b@x"], "autoCreated": true, "password": false,
        "custom": {"gameSessionId": "c1"}})"));
    // The number 7 in the data is read as text.
    EXPECT_EQ(player.UserID(), "7");
    EXPECT_EQ(player.UserTag(), "ann");
    EXPECT_EQ(player.Score(), 12);
    // An empty "email" gives way to the first entry of "emails".
    EXPECT_EQ(player.UserEmail(), "a@x");
    EXPECT_EQ(player.Password(), "false");  // Booleans convert as the data model does
    EXPECT_TRUE(player.LightUser());
    EXPECT_EQ(player.UserGameSesssionID(), "c1");  // no public data: custom's own

    // Types count here. The text "12" is not parsed as a score and gives 0, and the number 1 is
    // not taken as true. A session id under "public" is found there rather than directly in
    // "custom".
    player.SetUserData(Json(
        R"({"score": "12", "autoCreated": 1, "custom": {"public": {"gameSessionId": "p1"}}})"));
    EXPECT_EQ(player.Score(), 0);
    EXPECT_FALSE(player.LightUser());
    EXPECT_EQ(player.UserGameSesssionID(), "p1");
}

TEST(CirrantUserTest, SafeDataIsCreatedInsideTheUserData) {
    CirrantUser user;
    user.SetUserData(Json(R"({"tag": "t"})"));
    // The plain getter just looks and creates nothing. PrivateData_Safe adds the missing "custom"
    // and "private" levels, as the JSON at the end shows.
    EXPECT_EQ(user.PrivateData(), nullptr);
    auto secret = user.PrivateData_Safe();
    ASSERT_NE(secret, nullptr);
    secret->addValue(std::make_shared<CirrantValue>(3), "n");
    // Both getters give the same object, so a value added through one is seen through the other.
    EXPECT_EQ(user.PrivateData(), secret);
    EXPECT_EQ(user.PublicData(), nullptr);
    EXPECT_EQ(user.UserData()->ToJsonString(),
              "{\n\"tag\" : \"t\",\n\"custom\" : {\n\"private\" : {\n\"n\" : 3\n}\n}\n}");
}

TEST(CirrantUserTest, MergingReplacingAndAddingUserInfo) {
    CirrantUser user;
    auto first = Json(R"({"tag": "t", "score": 1})");
    user.SetUserData(first);
    user.SetUserData(Json(R"({"score": 5, "name": "n"})"));
    EXPECT_EQ(user.UserData(), first);  // merged into, not replaced
    EXPECT_EQ(first->ToJsonString(), "{\n\"tag\" : \"t\",\n\"score\" : 5,\n\"name\" : \"n\"\n}");

    // SetUserInfo leaves an existing key alone and fills in missing ones; the UserTag setter
    // overwrites.
    user.SetUserInfo(std::make_shared<CirrantValue>("other"), "tag");
    EXPECT_EQ(user.UserTag(), "t");
    user.UserTag("other");
    EXPECT_EQ(user.UserTag(), "other");

    // With true the old data is dropped instead of merged, so the tag is gone.
    user.SetUserData(Json(R"({"x": 1})"), true);
    EXPECT_EQ(user.UserTag(), "");

    CirrantUser empty;
    empty.SetUserInfo(std::make_shared<CirrantValue>("v"), "k");
    EXPECT_EQ(CirrantValue::ToText(empty.GetUserInfo("k")), "v");
}

TEST(CirrantUserTest, LoginTypeTranslations) {
    using T = CirrantLoginType;
    // The part before the colon must match a known prefix exactly: "gs1:12345" and a bare "fb1"
    // do, while "gs12" doesn't and ":gs1" has nothing before its colon. Whatever doesn't match, an
    // absent text included, becomes Cirrant.
    const struct {
        std::optional<std::string> text;
        T type;
    } reverse[] = {{"gs1:12345", T::GoogleGS}, {"fb1", T::Facebook}, {"gc1:x", T::GameCenter},
                   {"ac1", T::Amazon},         {"tag", T::Cirrant},  {"", T::Cirrant},
                   {std::nullopt, T::Cirrant}, {"gs12", T::Cirrant}, {":gs1", T::Cirrant}};
    for (const auto& c : reverse)
        EXPECT_EQ(CirrantInternal::PlatformKeyAbriviationWithTag(c.text), c.type)
            << c.text.value_or("(none)");
    EXPECT_EQ(CirrantInternal::PlatformKeyAbriviationWithLoginType(T::Device, true), "tag");
    // A type without an abbreviation gives no value at all, not an empty text.
    EXPECT_EQ(CirrantInternal::PlatformKeyAbriviationWithLoginType(T::Email, false), std::nullopt);
    EXPECT_EQ(CirrantInternal::PlatformKeyWithLoginType(T::Device, false), "deviceId");
    EXPECT_EQ(CirrantInternal::PlatformKeyWithLoginType(T::Cirrant, true), "tag");
    EXPECT_EQ(CirrantInternal::PlatformKeyWithLoginType(T::Amazon, false), "amazonId");
}

TEST(CirrantUserTest, FriendList) {
    CirrantPlayer player;
    auto friends = std::make_shared<CirrantArray<CirrantUser>>();
    player.SetFriendsData(friends);
    EXPECT_FALSE(player.HasFriend());
    // The player shares the list, so a user added after SetFriendsData counts at once.
    friends->addObject(std::make_shared<CirrantUser>());
    EXPECT_TRUE(player.HasFriend());
    EXPECT_EQ(player.Friends().size(), 2u);  // the storage, not the count
    // A null list is ignored and the former one stays.
    player.SetFriendsData(nullptr);
    EXPECT_TRUE(player.HasFriend());
}

}  // namespace
}  // namespace town::test
