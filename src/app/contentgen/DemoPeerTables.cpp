#include "app/contentgen/DemoPeerTables.h"

#include <nlohmann/json.hpp>
#include <string>

namespace town::contentgen {

namespace {

using Json = nlohmann::ordered_json;

Json Answers() {
    return Json{
        {"retrieveGameLinks",
         {{"links", Json::array({{{"key", "AK_Homepage"}, {"url", "https://example.invalid/"}}})}}},
        // The premium bundles of the billing stand-ins' product table, in gems (resource 2).
        {"retrieveIapProducts",
         {{"products", Json::array({{{"productId", "town.premium.pouch"},
                                     {"displayName", "Pouch of Gems"},
                                     {"amount", 50},
                                     {"resourceType", "2"},
                                     {"usdPrice", 5}},
                                    {{"productId", "town.premium.chest"},
                                     {"displayName", "Chest of Gems"},
                                     {"amount", 250},
                                     {"resourceType", "2"},
                                     {"usdPrice", 20}}})}}},
        {"retrieveIapPurchases", {{"purchases", Json::array()}}},
        {"retrieveABCampaignData", {{"campaigns", Json::array()}}},
        {"retrieveVirtualGoodCoupons", {{"coupons", Json::array()}}},
        {"validateIapReceipt", {{"valid", true}}},
        {"moveAccount", {{"moved", true}}},
        {"retrieveSessionFromUser", {{"gameSessionId", "gs-neighbour"}}},
        {"addFoodToCharacter", {{"fed", true}}},
        // The ad service stand-in's signatures: only a listed valid one pays. The resident
        // windows' videos (the wish and the task speed-up) and the crafting window's each have
        // their own valid one.
        {"validateRewardSignature",
         {{"valid", false},
          {"signatures",
           {{"demo-reward-valid", true},
            {"demo-reward-forged", false},
            {"demo-reward-speedup-wish", true},
            {"demo-reward-speedup-tasks", true},
            {"demo-reward-speedup-crafting", true}}}}},
        {"addCredentialsToUser", Json::object()},
    };
}

Json Users() {
    const Json neighbour{{"userId", "u-neighbour"},
                         {"tag", "Neighbour01"},
                         {"email", "neighbour@town.test"},
                         {"facebookId", "fb-1001"}};
    const Json baker{{"userId", "u-baker"}, {"tag", "Baker02"}, {"email", "baker@town.test"}};
    Json friendOf = neighbour;
    friendOf["isFriend"] = "true";
    return Json{
        {"nextTagPrefix", "Guest"},
        {"invitationCode", "ABCD-1234"},
        {"users", Json::array({neighbour, baker})},
        {"friends", Json::array({friendOf})},
        {"invitationCodes", {{"WXYZ-5678", {{"userId", "u-baker"}, {"tag", "Baker02"}}}}},
        {"messages", Json::array({{{"header",
                                    {{"messageId", "m-1"},
                                     {"fromUserId", "u-neighbour"},
                                     {"category", "gift"},
                                     {"sentDate", 1700000000}}},
                                   {"body", "A gift for your town"}}})},
    };
}

Json DailyBonus() {
    // Six days of coins (3) growing each day, with gems (2) on the last; today is day 2, so
    // yesterday rolls out of the strip, and today's is still to collect.
    Json days = Json::array();
    for (int day = 1; day <= 6; ++day)
        days.push_back(
            {{"day", day}, {"did", day == 6 ? 2 : 3}, {"value", day == 6 ? 5 : day * 50}});
    return Json{{"days", days}, {"currentDay", 2}, {"alreadyCollected", false}};
}

Json LiveEvents() {
    // Day 3 of the week's seasonal games, with three characters of the day: the gardener, the
    // baker and one the town does not know.
    Json custom{{"event_days", 7},
                {"day", 3},
                {"title", "!!GAMES_TITLE"},
                {"description_one", "!!GAMES_DESCRIPTION_ONE"},
                {"description_two", "!!GAMES_DESCRIPTION_TWO"},
                {"event_portrait", "RecipeIcon.png"},
                {"event_name", "!!GAMES_NAME"},
                {"characters", Json::array({201, 202, 203})}};
    Json banner{{"key", "quibbly_games_banner"}, {"value", "games"}, {"custom", custom}};
    // Sent when the game starts.
    return Json{{"StartGame", Json::array({Json{{"event_name", "quibbly_games"},
                                                {"actions", Json::array({banner})}}})}};
}

Json Gift(int id, int needed, bool unlocked) {
    return Json{
        {"giftDid", id}, {"valueNeeded", needed}, {"unlocked", unlocked}, {"acquired", false}};
}

Json CommunityEvents() {
    return Json{{"5001",
                 {{"value", 0},
                  {"communityValue", 50},
                  // The sheet's gifts: two buildings for the valley, and the player's own building
                  // with a recipe at the same threshold, bought together. None is reached at the
                  // start, so a new town is granted nothing of its own accord.
                  {"communityGifts", Json::array({Gift(41, 100, false), Gift(30, 300, false)})},
                  {"individualGifts", Json::array({Gift(40, 30, false), Gift(1001, 30, false)})}}}};
}

Json Migrations() {
    return Json{{"old-device-0001", {{"qvrUserId", "qvr-0001"}, {"tag", "Settler01"}}}};
}

Json Manifest() {
    return Json{
        {"version", 1}, {"commit", "demo"}, {"source", "peer"}, {"contents", Json::array()}};
}

// The social network's token checks: the demo app's access token (the one server_settings.json
// names) and one token it issued to the demo player.
Json DebugTokens() {
    return Json{{"appAccessToken", "000000000000000|000000000000000000000000000"},
                {"tokens",
                 {{"demo-social-token",
                   {{"data",
                     {{"app_id", "000000000000000"},
                      {"is_valid", true},
                      {"user_id", "100000000000001"}}}}}}}};
}

constexpr const char* kTermsPage =
    "<html><head><title>Terms of use</title></head>\n"
    "<body><h1>Terms of use</h1><p>Demo terms of the town.</p></body></html>\n";

}  // namespace

bool WriteDemoPeerTables(const std::filesystem::path& out, const WriteFile& write) {
    const std::filesystem::path folder = out / "Peer";
    bool ok = true;
    for (const auto& [name, table] :
         {std::pair{"Answers.json", Answers()}, std::pair{"Users.json", Users()},
          std::pair{"DailyBonus.json", DailyBonus()}, std::pair{"LiveEvents.json", LiveEvents()},
          std::pair{"CommunityEvents.json", CommunityEvents()},
          std::pair{"Migrations.json", Migrations()}, std::pair{"Manifest.json", Manifest()},
          std::pair{"DebugTokens.json", DebugTokens()}})
        ok = write(folder / name, table.dump(2) + "\n") && ok;
    ok = write(folder / "Legal" / "terms.html", kTermsPage) && ok;
    return ok;
}

}  // namespace town::contentgen
